#pragma once

#include <string>
#include <vector>

#include "engine/animation/MotionClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Tolvar/UI_Bar.h"
#include "game/core/IUiActionTarget.h"
#include "game/interface/WindowBase.h"
#include "game/family/IChildControls.h"
#include "game/player/IPlayerHud.h"
#include "game/player/PlayerManager.h"

// The in-game HUD: the touch controls, the bars, the quest texts, the attack warning, the
// level-up panel, the child-has-grown screen and the block screen.
class WindowGame : public WindowBase, public IUiActionTarget, public IPlayerHud, public IChildControls {
public:
    // --- Controls and panels written by gameplay ---
    engine::Ref<engine::Image> curSpecialImage;
    // Icons by WindowManager::SpecialButtonState.
    std::vector<std::string> specialImages;
    engine::Ref<engine::Image> curChildSpecialImage;
    std::vector<std::string> childSpecialImages;
    std::vector<std::string> pickSprites;
    // From BlockScreen until the block screen has faded out.
    bool blockScreenOn = false;
    // Caption of the block screen; its parent panel shows for captioned pauses.
    engine::Ref<engine::Text> blockScreenText;
    // Advice shown over the block screen while the squirrel sleeps outside a home.
    engine::Ref<engine::SceneObject> blockAdviceObj;
    // The pause the block screen is showing.
    PlayerManager::ActionPauseType pauseType = PlayerManager::ActionPauseType::SLEEP;
    engine::Ref<engine::Image> actionProgressBar;
    engine::Ref<engine::Text> actionProgressText;
    engine::Ref<engine::SceneObject> actionProgressObj;
    engine::Ref<engine::Button> questHelpOpen;
    engine::Ref<engine::MotionClipPlayer> questHelpOpenAnimation;
    // The attack warning, shown through its parent panel.
    engine::Ref<engine::Text> aggroText;
    float aggroTextInterval = 3;
    engine::TaskHandle curAggroText;
    engine::Ref<engine::MotionClipPlayer> levelUpAnim;
    engine::Ref<engine::SceneObject> levelUpPanel;
    engine::Ref<engine::Text> questProgress, questName, questReward;
    // Nest state of the home the squirrel is in; the panel shows while it is inside.
    engine::Ref<engine::SceneObject> houseNestPanel;
    engine::Ref<engine::Text> houseNestText;
    engine::Ref<engine::SceneObject> childIconBillboard;
    engine::Ref<engine::Button> childCallButton, childUncallButton, childEatButton;
    engine::Ref<engine::SceneObject> childGrowScreenBlock;
    // Where the game scene's home markers go: among the HUD's pieces, so that they hide with
    // the HUD and draw under the windows over it.
    engine::Ref<engine::SceneObject> homeMarkersSlot;

    // --- Bars ---
    float percentBorderAlarm = 0.15f;
    engine::Ref<engine::Image> healthBar, healthBarAnim;
    engine::Ref<engine::MotionClipPlayer> healthBorderAnim;
    engine::TaskHandle healthBarSmoother;
    engine::Ref<engine::Image> hungryBar, hungryBarAnim;
    engine::Ref<engine::MotionClipPlayer> hungryBorderAnim;
    engine::TaskHandle hungryBarSmoother;
    engine::Ref<engine::Image> sleepBar;
    engine::Ref<engine::MotionClipPlayer> sleepBorderAnim;
    Tolvar::UI_Bar expBarUI;
    engine::Ref<engine::Text> levelText;
    Tolvar::UI_Bar freezeBar;
    engine::Ref<engine::Image> enemyHealthBar, enemyHealthBarAnim;
    engine::TaskHandle enemyHealthBarSmoother;
    // The child's stage progress outside the home and above the child inside it.
    Tolvar::UI_Bar childBarOutside, childBarInside;
    engine::Ref<engine::Image> childIconImage;
    std::vector<std::string> childNeedSprites;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;
    void OnCreate() override;

    // The health, hunger, sleep, warmth and experience bars and the level follow this player
    // from now on (the previous player, if any, is let go); a level gained is announced.
    void Follow(PlayerManager& player);

    // The HUD is on screen.
    bool IsShowing() const;

    void Open(IWindow* callbackWindow) override;
    void BackClose() override;
    void StopAnimations();

    // --- Controls ---
    void AttackButton();
    void AttackPressed(bool isPressed);
    void EatButton();
    void PickButton();
    void JumpButton();
    // Opens the wings while the squirrel is in the air.
    void WingsButton();
    void SpecialButton();
    void MenuButton();
    void QuestHelpOpen();
    void QuestCancelButton();
    void ChildCallButton();
    void ChildUncallButton();
    void ChildEatButton();
    void ChildSpecialButton();
    void ChildReleaseEnd();
    // --- Developer controls ---
    void ExpButton();
    void CheatAddFood();
    void ChildProgressButton(float value);
    void SeasonProgressButton(float value);
    void SleepProgressButton(int value);

    // --- Called by gameplay ---
    // Announces the level just reached (only while the HUD shows).
    void LevelUp();
    // The attack warning, restarted from transparent on every call.
    void Aggro();
    void ChildRelease();
    void OnLanguageChange();
    // Takes the loaded scene's home markers into the HUD, in place of the last scene's.
    void TakeHomeMarkers();
    // Puts entry `index` of specialImages on the special button.
    void ShowSpecialImage(int index);
    // Hides the child's bars and buttons.
    void HideChildControls() override;
    // The child's controls as the child's parts use them.
    void BindChildBarInside(const engine::Ref<engine::SceneObject>& bar, const engine::Ref<engine::Image>& fill,
                            const engine::Ref<engine::Image>& fillAnim) override;
    void ShowChildBarOutside(bool shown) override { childBarOutside.SetEnable(shown); }
    void ShowChildButton(ChildButton button, bool shown) override;
    bool ChildButtonShown(ChildButton button) const override;
    void HealthBarUpdate();
    void HungryBarUpdate();
    void SleepBarUpdate();
    void EXPBarUpdate();
    void LevelBarUpdate();
    void FreezeBarUpdate(float speed = 0, bool isInstant = false);
    // The fought creature's health; a stronger new creature sets the bar at once.
    void EnemyBarUpdate();
    // The child's stage progress ratio `progress` at stage `childStage`.
    void ChildBarUpdate(float progress, int childStage, bool needSatisfied);
    // Covers the screen for a sleep, a death or a family event: the window manager's block
    // screen fades in (100 steps of at least 0.01 s, one a frame), holds 3 s and fades out
    // again, ending the sleep or the death on the way. A fast block starts fully covered and
    // skips the hold. A new block screen replaces one still running.
    void BlockScreen(PlayerManager::ActionPauseType pause, bool fastBlock) override;

    // The smoothing of the health, hunger and enemy bars: 50 steps of 0.01 s.
    engine::Task BarSmoother(engine::Ref<engine::Image> bar, engine::Ref<engine::Image> underlay, float start,
                             float end, float speed);

private:
    const engine::Ref<engine::Button>& ChildButtonOf(ChildButton button) const;
    std::vector<Connection> playerNeeds_;
    static constexpr float kFadeStep = 0.01f;
    static constexpr double kHoldSeconds = 3;
    static constexpr float kSmootherSteps = 50;

    void BorderAlarm(engine::MotionClipPlayer* border, float ratio) const;
    void SmoothBar(engine::TaskHandle& smoother, const engine::Ref<engine::Image>& bar,
                   const engine::Ref<engine::Image>& underlay, float ratio);
    engine::Task AggroText();
    engine::Task LevelUpPanel();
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
    void SetAggroShown(bool shown) const;

    engine::TaskHandle blockTask_;
    engine::Ref<engine::SceneObject> homeMarkers_;
    engine::TaskHandle levelUpTask_;
};
