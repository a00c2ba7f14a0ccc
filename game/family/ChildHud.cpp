/*
 * Shows, hides and fills the child's HUD elements and passes its events on to listeners. Bind
 * looks up the scene's own objects by name and must run again after a scene load; the outside bar
 * and the call, uncall and eat buttons are reached through IChildControls, fetched anew for each
 * call. An element or HUD that is not there is skipped, and its "shown" query answers false. The
 * special button also carries a state, which ChildManager reads to decide what a press means.
 */
#include "game/family/ChildHud.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Managers.h"
#include "game/family/IChildControls.h"

namespace {

// Gives null both for a missing object and for an object without a T, so callers need a single
// check.
template <class T>
T* ComponentOf(engine::World& world, std::string_view name) {
    engine::SceneObject* o = world.FindIncludingInactive(name);
    return o ? o->FindComponent<T>() : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->Activate(shown);
}

bool Shown(const engine::SceneObject* o) { return o && o->activeFlag(); }

// Null until Attach or Bind has set the world, and also when the world has no child controls.
IChildControls* Hud(engine::World* world) { return world ? IChildControls::Of(*world) : nullptr; }

using ChildButton = IChildControls::ChildButton;

}  // namespace

// Replaces the references of the previous scene; a name the new scene lacks leaves its reference
// null. The search includes inactive objects because HideAll leaves these elements inactive.
void ChildHud::Bind(engine::World& world) {
    world_ = &world;
    barInside = world.FindIncludingInactive("ChildProgressBillboard");
    iconBillboard = world.FindIncludingInactive("ChildIconBillboard");
    needIcon = iconBillboard ? iconBillboard->FindInChildren<engine::Image>(true) : nullptr;
    barInsideFill = ComponentOf<engine::Image>(world, "ChildProgressImage");
    barInsideFillAnim = ComponentOf<engine::Image>(world, "ChildProgressImageAnim");
    // Only the image is switched off; SetBarsFill still updates its fill, so it holds the right
    // amount when it is enabled again.
    if (barInsideFillAnim) barInsideFillAnim->SetEnabled(false);
    specialButton = world.FindIncludingInactive("ChildSpecialButton");
    // The HUD's nest bar is the billboard over the child: the scene's objects, bound here.
    if (IChildControls* hud = Hud(world_); hud && barInside)
        hud->BindChildBarInside(barInside, barInsideFill, barInsideFillAnim);
}

// Sets both images of the inside bar at once, without animation; the outside bar is not touched
// directly.
void ChildHud::SetBarsFill(float fill) const {
    if (barInsideFill) barInsideFill->SetFillFraction(fill);
    if (barInsideFillAnim) barInsideFillAnim->SetFillFraction(fill);
}

void ChildHud::ShowBarInside(bool shown) const { Show(barInside, shown); }

void ChildHud::ShowBarOutside(bool shown) const {
    if (IChildControls* hud = Hud(world_)) hud->ShowChildBarOutside(shown);
}

void ChildHud::ShowIconBillboard(bool shown) const { Show(iconBillboard, shown); }

// Switches the icon's own object only; the billboard around it has its own call,
// ShowIconBillboard.
void ChildHud::ShowNeedIcon(bool shown) const {
    if (needIcon) needIcon->sceneObject().Activate(shown);
}

void ChildHud::ShowCallButton(bool shown) const {
    if (IChildControls* hud = Hud(world_)) hud->ShowChildButton(ChildButton::CALL, shown);
}

void ChildHud::ShowUncallButton(bool shown) const {
    if (IChildControls* hud = Hud(world_)) hud->ShowChildButton(ChildButton::UNCALL, shown);
}

void ChildHud::ShowEatButton(bool shown) const {
    if (IChildControls* hud = Hud(world_)) hud->ShowChildButton(ChildButton::EAT, shown);
}

bool ChildHud::BarInsideShown() const { return Shown(barInside.get()); }

bool ChildHud::IconBillboardShown() const { return Shown(iconBillboard.get()); }

bool ChildHud::NeedIconShown() const { return needIcon && Shown(&needIcon->sceneObject()); }

bool ChildHud::CallButtonShown() const {
    const IChildControls* hud = Hud(world_);
    return hud && hud->ChildButtonShown(ChildButton::CALL);
}

bool ChildHud::UncallButtonShown() const {
    const IChildControls* hud = Hud(world_);
    return hud && hud->ChildButtonShown(ChildButton::UNCALL);
}

bool ChildHud::EatButtonShown() const {
    const IChildControls* hud = Hud(world_);
    return hud && hud->ChildButtonShown(ChildButton::EAT);
}

void ChildHud::ShowDrinkButton() {
    specialButtonState = ChildSpecialButtonState::CHILD_DRINK;
    Show(specialButton, true);
}

// Leaves the button alone in any other state, so ending a drink offer cannot remove something else
// shown on it.
void ChildHud::HideDrinkButton() {
    if (specialButtonState == ChildSpecialButtonState::CHILD_DRINK) HideSpecialButton();
}

void ChildHud::HideSpecialButton() {
    // With the state back at DISABLE, ChildManager::ChildSpecialButton ignores a press.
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
    // The icon is active before listeners are told which need it stands for.
    ShowNeedIcon(true);
    NeedChanged.Raise(need);
}

void ChildHud::ChildRelease() const { Released.Raise(); }

void ChildHud::EnemyBarUpdate() const { EnemyBarChanged.Raise(); }
