/*
 * Drives the interface from code by sending pointer events straight to UiInputSystem, so hit tests
 * and handlers run as for real input. Each function lays out the canvases first, then sends a down
 * and an up within the same call, and judges success by the system's click count.
 */
#include "engine/ui/UiPress.h"

#include "engine/core/World.h"
#include "engine/ui/IClickHandler.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiInputSystem.h"

namespace engine::ui {
namespace {

// True when the hit is the target or lies below it, such as a label on a button.
bool TakesClicksFor(SceneObject* hit, const SceneObject& target) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->sceneObject() == &target) return true;
    }
    return false;
}

}  // namespace

bool Press(World& world, std::string_view nameOrPath) {
    SceneObject* object = world.Find(nameOrPath);
    if (!object || !object->activeInTree()) return false;
    if (auto* control = object->FindComponent<UiControl>(); control && !control->IsUsable()) {
        return false;
    }
    auto* rect = object->FindComponent<UiRect>();
    if (!rect) return false;
    UiInputSystem& ui = world.GetSystem<UiInputSystem>();
    ui.LayoutAll();
    Vector2 centre = rect->ScreenCenter();
    if (!TakesClicksFor(ui.Raycast(centre), *object)) return false;
    std::int64_t before = ui.clickCount();
    ui.PointerDown(centre);
    ui.PointerUp(centre);
    // The click must have gone to this very object; one taken by a child's or parent's own click
    // handler returns false.
    return ui.clickCount() > before && ui.lastClicked() == object;
}

bool PressAt(World& world, const Vector2& screenPoint) {
    UiInputSystem& ui = world.GetSystem<UiInputSystem>();
    ui.LayoutAll();
    std::int64_t before = ui.clickCount();
    ui.PointerDown(screenPoint);
    ui.PointerUp(screenPoint);
    return ui.clickCount() > before;
}

void Drag(World& world, const Vector2& from, const Vector2& to, int steps) {
    UiInputSystem& ui = world.GetSystem<UiInputSystem>();
    ui.LayoutAll();
    ui.PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        // From x 0 to 100 in 4 steps the drags land on 25, 50, 75 and 100. With 0 steps the loop
        // is skipped, leaving just the down and up.
        ui.PointerDrag(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    ui.PointerUp(to);
}

}  // namespace engine::ui
