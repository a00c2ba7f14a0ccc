#include "engine/ui/UiPress.h"

#include "engine/core/World.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInputSystem.h"

namespace engine::ui {
namespace {

bool TakesClicksFor(GameObject* hit, const GameObject& target) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &target)
            return true;
    }
    return false;
}

}  // namespace

bool Press(World& world, std::string_view nameOrPath) {
    GameObject* object = world.Find(nameOrPath);
    if (!object || !object->activeInHierarchy())
        return false;
    if (auto* control = object->GetComponent<Selectable>(); control && !control->IsUsable()) {
        return false;
    }
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect)
        return false;
    UiInputSystem& ui = world.GetSystem<UiInputSystem>();
    ui.LayoutAll();
    Vector2 centre = rect->ScreenCenter();
    if (!TakesClicksFor(ui.Raycast(centre), *object))
        return false;
    std::int64_t before = ui.clickCount();
    ui.PointerDown(centre);
    ui.PointerUp(centre);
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
        ui.PointerDrag(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    ui.PointerUp(to);
}

}  // namespace engine::ui
