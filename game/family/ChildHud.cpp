#include "game/family/ChildHud.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Managers.h"
#include "game/interface/WindowGame.h"

namespace {

template <class T>
T* ComponentOf(engine::World& world, std::string_view name) {
    engine::SceneObject* o = world.FindIncludingInactive(name);
    return o ? o->FindComponent<T>() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->Activate(shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->sceneObject().Activate(shown);
}

bool Shown(const engine::SceneObject* o) { return o && o->activeFlag(); }

WindowGame* Hud(engine::World* world) { return world ? WindowGame::Current(*world) : nullptr; }

}  // namespace

void ChildHud::Bind(engine::World& world) {
    world_ = &world;
    barInside = world.FindIncludingInactive("ChildProgressBillboard");
    iconBillboard = world.FindIncludingInactive("ChildIconBillboard");
    needIcon = iconBillboard ? iconBillboard->FindInChildren<engine::Image>(true) : nullptr;
    barInsideFill = ComponentOf<engine::Image>(world, "ChildProgressImage");
    barInsideFillAnim = ComponentOf<engine::Image>(world, "ChildProgressImageAnim");
    if (barInsideFillAnim) barInsideFillAnim->SetEnabled(false);
    specialButton = world.FindIncludingInactive("ChildSpecialButton");
    // The HUD's nest bar is the billboard over the child: the scene's objects, bound here.
    if (WindowGame* hud = Hud(world_); hud && barInside) {
        hud->childBarInside.MainBarObject = barInside;
        hud->childBarInside.mainFillImage = barInsideFill;
        hud->childBarInside.animFillImage = barInsideFillAnim;
    }
}

void ChildHud::SetBarsFill(float fill) const {
    if (barInsideFill) barInsideFill->SetFillFraction(fill);
    if (barInsideFillAnim) barInsideFillAnim->SetFillFraction(fill);
}

void ChildHud::ShowBarInside(bool shown) const { Show(barInside, shown); }

void ChildHud::ShowBarOutside(bool shown) const {
    if (WindowGame* hud = Hud(world_)) hud->childBarOutside.SetEnable(shown);
}

void ChildHud::ShowIconBillboard(bool shown) const { Show(iconBillboard, shown); }

void ChildHud::ShowNeedIcon(bool shown) const {
    if (needIcon) needIcon->sceneObject().Activate(shown);
}

void ChildHud::ShowCallButton(bool shown) const {
    if (WindowGame* hud = Hud(world_)) Show(hud->childCallButton, shown);
}

void ChildHud::ShowUncallButton(bool shown) const {
    if (WindowGame* hud = Hud(world_)) Show(hud->childUncallButton, shown);
}

void ChildHud::ShowEatButton(bool shown) const {
    if (WindowGame* hud = Hud(world_)) Show(hud->childEatButton, shown);
}

bool ChildHud::BarInsideShown() const { return Shown(barInside.get()); }

bool ChildHud::IconBillboardShown() const { return Shown(iconBillboard.get()); }

bool ChildHud::NeedIconShown() const { return needIcon && Shown(&needIcon->sceneObject()); }

bool ChildHud::CallButtonShown() const {
    WindowGame* hud = Hud(world_);
    return hud && hud->childCallButton && Shown(&hud->childCallButton->sceneObject());
}

bool ChildHud::UncallButtonShown() const {
    WindowGame* hud = Hud(world_);
    return hud && hud->childUncallButton && Shown(&hud->childUncallButton->sceneObject());
}

bool ChildHud::EatButtonShown() const {
    WindowGame* hud = Hud(world_);
    return hud && hud->childEatButton && Shown(&hud->childEatButton->sceneObject());
}

void ChildHud::ShowDrinkButton() {
    specialButtonState = ChildSpecialButtonState::CHILD_DRINK;
    Show(specialButton, true);
}

void ChildHud::HideDrinkButton() {
    if (specialButtonState == ChildSpecialButtonState::CHILD_DRINK) HideSpecialButton();
}

void ChildHud::HideSpecialButton() {
    specialButtonState = ChildSpecialButtonState::DISABLE;
    Show(specialButton, false);
}

void ChildHud::HideAll() {
    ShowNeedIcon(false);
    ShowIconBillboard(false);
    ShowBarInside(false);
    ShowBarOutside(false);
    ShowCallButton(false);
    ShowUncallButton(false);
    ShowEatButton(false);
    HideSpecialButton();
}

void ChildHud::ChildBarUpdate(bool needSatisfied) const { BarChanged.Raise(needSatisfied); }

void ChildHud::ChildNeedUpdate(int need) const {
    ShowNeedIcon(true);
    NeedChanged.Raise(need);
}

void ChildHud::ChildRelease() const { Released.Raise(); }

void ChildHud::EnemyBarUpdate() const { EnemyBarChanged.Raise(); }
