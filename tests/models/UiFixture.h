/*
 * Builds a world with one canvas and lets layout and hit tests add rectangles or images in one
 * call. Objects go under the canvas unless a parent is given, and ImageAt goes through Rect, so
 * both place things alike.
 */
#pragma once

#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiInputSystem.h"
#include "tests/support/TestWorld.h"

namespace models {

// An 800 x 600 screen with one canvas of one pixel per unit.
class UiFixture {
public:
    UiFixture() {
        w->GetSystem<engine::Screen>().SetResolution(800, 600);
        canvasObject = &w->CreateObject("Canvas");
        canvas = &canvasObject->Attach<engine::Canvas>();
        canvasObject->Attach<engine::UiRect>();
    }

    // A centred rectangle at `position` (canvas units from the centre) of `size`.
    engine::UiRect& Rect(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                         engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = w->CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = o.Attach<engine::UiRect>();
        // Anchors and pivot keep their centred defaults: position {50, 0} and size {100, 100}
        // directly under the canvas cover x 400 to 500 and y 250 to 350.
        rt.SetSizeOffset(size);
        rt.SetAnchorOffset(position);
        return rt;
    }
    engine::Image& ImageAt(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                           engine::SceneObject* parent = nullptr) {
        return Rect(name, position, size, parent).sceneObject().Attach<engine::Image>();
    }
    engine::UiInputSystem& ui() { return w->GetSystem<engine::UiInputSystem>(); }
    std::string HitName(engine::Vector2 screen) {
        engine::SceneObject* hit = ui().Raycast(screen);
        // A miss gives an empty string, so an object meant to be hit needs a name.
        return hit ? hit->name() : "";
    }

    test::TestWorld w;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace models
