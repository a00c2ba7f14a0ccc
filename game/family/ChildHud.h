#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Notification.h"

namespace engine {
class Button;
class Image;
class World;
}  // namespace engine

// The HUD elements the child drives: its two progress bars, the need icon over it, the call,
// uncall and eat buttons and its own special button. The named objects are looked up on each
// scene load; the buttons and the outside bar come from the HUD. The HUD's animated calls
// (bar smoothing, the grown-up screen, the enemy bar) are announced through its notifications,
// which the HUD listens to.
class ChildHud {
public:
    // What the child's special button does; only CHILD_DRINK is ever set.
    enum class ChildSpecialButtonState : int { DISABLE = -1, CHILD_EAT = 0, CHILD_DRINK = 1 };

    engine::Ref<engine::SceneObject> barInside;      // "ChildProgressBillboard"
    engine::Ref<engine::SceneObject> iconBillboard;  // "ChildIconBillboard"
    engine::Ref<engine::Image> needIcon;             // the first image under the billboard
    engine::Ref<engine::Image> barInsideFill;        // "ChildProgressImage"
    engine::Ref<engine::Image> barInsideFillAnim;    // "ChildProgressImageAnim"
    engine::Ref<engine::SceneObject> specialButton;  // "ChildSpecialButton"
    ChildSpecialButtonState specialButtonState = ChildSpecialButtonState::DISABLE;

    Notification<bool> BarChanged;  // needSatisfied
    Notification<int> NeedChanged;  // the need shown
    Notification<> Released;
    Notification<> EnemyBarChanged;

    // The world whose HUD the child drives (its manager's, from its creation).
    void Attach(engine::World& world) { world_ = &world; }
    // Finds the named elements of the loaded scene and the HUD's.
    void Bind(engine::World& world);

    void SetBarsFill(float fill) const;
    void ShowBarInside(bool shown) const;
    void ShowBarOutside(bool shown) const;
    void ShowIconBillboard(bool shown) const;
    void ShowNeedIcon(bool shown) const;
    void ShowCallButton(bool shown) const;
    void ShowUncallButton(bool shown) const;
    void ShowEatButton(bool shown) const;
    bool BarInsideShown() const;
    bool IconBillboardShown() const;
    bool NeedIconShown() const;
    bool CallButtonShown() const;
    bool UncallButtonShown() const;
    bool EatButtonShown() const;

    // The drinking icon on the child's special button.
    void ShowDrinkButton();
    // Hides the special button while it offers a drink.
    void HideDrinkButton();
    void HideSpecialButton();
    // Everything above hidden.
    void HideAll();

    void ChildBarUpdate(bool needSatisfied) const;
    void ChildNeedUpdate(int need) const;
    void ChildRelease() const;
    void EnemyBarUpdate() const;

private:
    engine::World* world_ = nullptr;
};
