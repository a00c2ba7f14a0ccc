#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerManager.h"

// The HUD. Only the entry points the gameplay calls exist so far; the bars, panels and
// buttons come with the interface.
class WindowGame : public engine::Component {
public:
    // Nest state of the home the squirrel is in; the panel shows while it is inside.
    engine::Ref<engine::SceneObject> houseNestPanel;
    engine::Ref<engine::Text> houseNestText;
    // The child's stage progress outside the home and above the child inside it.
    engine::Ref<engine::SceneObject> childBarOutside, childBarInside;
    engine::Ref<engine::Button> childCallButton, childUncallButton, childEatButton;
    // Icon of the special button.
    engine::Ref<engine::Image> curSpecialImage;
    // From BlockScreen until the block screen has faded out.
    bool blockScreenOn = false;
    // Caption of the block screen; its parent panel shows for captioned pauses.
    engine::Ref<engine::Text> blockScreenText;
    // Advice shown over the block screen while the squirrel sleeps outside a home.
    engine::Ref<engine::SceneObject> blockAdviceObj;
    // The pause the block screen is showing.
    PlayerManager::ActionPauseType pauseType = PlayerManager::ActionPauseType::SLEEP;

    void Visit(engine::FieldVisitor& v) override;

    // The HUD of the window manager, if the interface has one.
    static WindowGame* Current();
    // The HUD is on screen.
    bool IsShowing() const;

    // Announces the level just reached.
    void LevelUp();
    // Hides the child's bars and buttons.
    void HideChildControls();
    void HealthBarUpdate();
    void HungryBarUpdate();
    void SleepBarUpdate();
    void EXPBarUpdate();
    void LevelBarUpdate();
    void FreezeBarUpdate();
    // Covers the screen for a sleep, a death or a family event: the window manager's block
    // screen fades in (100 steps of at least 0.01 s, one a frame), holds 3 s and fades out
    // again, ending the sleep or the death on the way. A fast block starts fully covered and skips the hold. A new block screen
    // replaces one still running.
    void BlockScreen(PlayerManager::ActionPauseType pause, bool fastBlock);

private:
    static constexpr float kFadeStep = 0.01f;
    static constexpr double kHoldSeconds = 3;

    engine::Task BlockScreenOn(bool fastBlock);
    engine::Task BlockScreenOff();
    // The sleep has run past the season's end at home: the next season's scene loads instead
    // of the fade-out.
    bool SeasonEndsInSleep() const;
    void EndBlockScreen();
    void PrepareWakeUp();
    void MoveMainCameraToTarget();
    void SetPanelShown(bool shown) const;
    void SetPanelAlpha(float alpha) const;
    float PanelAlpha() const;
    void SetCaptionShown(bool shown) const;
    void SetAdviceShown(bool shown) const;

    engine::TaskHandle blockTask_;
};
