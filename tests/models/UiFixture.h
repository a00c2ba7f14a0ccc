#pragma once

#include <string>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "tests/support/TestWorld.h"

namespace models {

// An 800 x 600 screen with one canvas of one pixel per unit.
class UiFixture {
public:
    UiFixture() {
        w->GetSystem<engine::Screen>().SetResolution(800, 600);
        canvasObject = &w->CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::RectTransform>();
    }

    // A centred rectangle at `position` (canvas units from the centre) of `size`.
    engine::RectTransform& Rect(const std::string& name, engine::Vector2 position,
                                engine::Vector2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& o =
            w->CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(position);
        return rt;
    }
    engine::Image& ImageAt(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                           engine::GameObject* parent = nullptr) {
        return Rect(name, position, size, parent).gameObject().AddComponent<engine::Image>();
    }
    engine::UiInputSystem& ui() { return w->GetSystem<engine::UiInputSystem>(); }
    std::string HitName(engine::Vector2 screen) {
        engine::GameObject* hit = ui().Raycast(screen);
        return hit ? hit->name() : "";
    }

    test::TestWorld w;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace models
