/*
 * Runs the in-game HUD: it forwards button presses to the squirrel, the child and the managers,
 * and draws their state as bars, captions and a block screen. Open refreshes the player's bars
 * once, and afterwards the signals connected in Follow drive them, each update reading the current
 * values from the player manager. Smoothed bars and timed captions run as tasks whose handles are
 * kept, so that a newer run replaces the older. BlockScreen starts a sequence that covers the
 * screen, applies the effects of the pause behind the cover, then either fades out or loads the
 * next season's scene.
 */
#include "game/interface/WindowGame.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/creatures/AIScript.h"
#include "game/devtools/CheatManager.h"
#include "game/family/ChildManager.h"
#include "game/interface/InterfaceText.h"
#include "game/world/SoundIndex.h"
#include "game/interface/SoundManager.h"
#include "game/interface/SpriteField.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"
#include "game/interface/WindowQuestHelp.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/FindHome.h"
#include "game/quests/QuestHud.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/quests/QuestTexts.h"
#include "game/quests/IQuest.h"
#include "game/player/House.h"
#include "game/world/SeasonManager.h"
#include "game/world/WorldContext.h"

namespace {

using Pause = PlayerManager::ActionPauseType;
using Text = InterfaceText::Table;
using SpecialState = WindowManager::SpecialButtonState;

PlayerManager* Player(engine::World& world) { return Managers::Of(world).playerManager.get(); }

PlayerScript* Squirrel(engine::World& world) {
    PlayerManager* player = Player(world);
    return player ? player->playerScript.get() : nullptr;
}

bool SquirrelInsideHouse(engine::World& world) {
    const PlayerManager* player = Player(world);
    return player && player->insideHouse;
}

void Click(engine::World& world) {
    if (SoundManager* sound = Managers::Of(world).soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

void StopAmbientSound(engine::World& world) {
    if (SoundManager* sound = Managers::Of(world).soundManager.get()) sound->MainSound(false);
}

// A zero maximum gives 0 instead of a division by zero. The result is not clamped: 120 of 100
// gives 1.2.
float Ratio(float value, float maximum) { return maximum != 0 ? value / maximum : 0.0f; }

// Rewinds before stopping, so an animation caught halfway does not leave its object in an
// in-between pose. One that is not playing is left untouched.
void StopAtStart(engine::MotionClipPlayer* animation) {
    if (animation && animation->isPlaying()) {
        animation->Sample(0);
        animation->Stop();
    }
}

}  // namespace

void WindowGame::Visit(engine::FieldVisitor& v) {
    v.Field("curSpecialImage", curSpecialImage);
    SpriteField(v, "specialImages", specialImages);
    v.Field("curChildSpecialImage", curChildSpecialImage);
    SpriteField(v, "childSpecialImages", childSpecialImages);
    SpriteField(v, "pickSprites", pickSprites);
    v.Field("blockScreenText", blockScreenText);
    v.Field("blockAdviceObj", blockAdviceObj);
    v.Field("actionProgressBar", actionProgressBar);
    v.Field("actionProgressText", actionProgressText);
    v.Field("actionProgressObj", actionProgressObj);
    v.Field("questHelpOpen", questHelpOpen);
    v.Field("questHelpOpenAnimation", questHelpOpenAnimation);
    v.Field("aggroText", aggroText);
    v.Field("aggroTextInterval", aggroTextInterval);
    v.Field("levelUpAnim", levelUpAnim);
    v.Field("levelUpPanel", levelUpPanel);
    v.Field("questProgress", questProgress);
    v.Field("questName", questName);
    v.Field("questReward", questReward);
    v.Field("houseNestPanel", houseNestPanel);
    v.Field("houseNestText", houseNestText);
    v.Field("childIconBillboard", childIconBillboard);
    v.Field("childCallButton", childCallButton);
    v.Field("childUncallButton", childUncallButton);
    v.Field("childEatButton", childEatButton);
    v.Field("childGrowScreenBlock", childGrowScreenBlock);
    v.Field("homeMarkersSlot", homeMarkersSlot);
    v.Field("percentBorderAlarm", percentBorderAlarm);
    v.Field("healthBar", healthBar);
    v.Field("healthBarAnim", healthBarAnim);
    v.Field("healthBorderAnim", healthBorderAnim);
    v.Field("hungryBar", hungryBar);
    v.Field("hungryBarAnim", hungryBarAnim);
    v.Field("hungryBorderAnim", hungryBorderAnim);
    v.Field("sleepBar", sleepBar);
    v.Field("sleepBorderAnim", sleepBorderAnim);
    v.Field("expBarUI", expBarUI);
    v.Field("levelText", levelText);
    v.Field("freezeBar", freezeBar);
    v.Field("enemyHealthBar", enemyHealthBar);
    v.Field("enemyHealthBarAnim", enemyHealthBarAnim);
    v.Field("childBarOutside", childBarOutside);
    v.Field("childBarInside", childBarInside);
    v.Field("childIconImage", childIconImage);
    SpriteField(v, "childNeedSprites", childNeedSprites);
}

void WindowGame::OnCreate() {
    for (Tolvar::UI_Bar* bar : {&expBarUI, &freezeBar, &childBarOutside, &childBarInside}) bar->SetHost(*this);
}

void WindowGame::Follow(PlayerManager& player) {
    // Cleared first, so that after another call the list holds only the new player's connections.
    playerNeeds_.clear();
    playerNeeds_.push_back(player.HealthChanged.Connect([this] { HealthBarUpdate(); }));
    playerNeeds_.push_back(player.HungerChanged.Connect([this] { HungryBarUpdate(); }));
    playerNeeds_.push_back(player.SleepChanged.Connect([this] { SleepBarUpdate(); }));
    playerNeeds_.push_back(player.FreezeChanged.Connect([this] { FreezeBarUpdate(); }));
    // One signal refreshes both the bar and the number, because gained experience can also raise
    // the level.
    playerNeeds_.push_back(player.ExperienceChanged.Connect([this] {
        EXPBarUpdate();
        LevelBarUpdate();
    }));
    playerNeeds_.push_back(player.LeveledUp.Connect([this] { LevelUp(); }));
}

WindowGame* WindowGame::Current(engine::World& world) {
    WindowManager* windows = Managers::Of(world).windowManager.get();
    return windows ? windows->game() : nullptr;
}

// Stricter than IsShown, which reads only the object's own flag: here every ancestor must be
// active too.
bool WindowGame::IsShowing() const { return sceneObject().activeInTree(); }

// --- Window protocol ---

void WindowGame::Open(IWindow* callbackWindow) {
    Remember(callbackWindow);
    // Has to come before the bar updates below, because SmoothBar, EXPBarUpdate and
    // FreezeBarUpdate return early while the window is not showing.
    Show(true);
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    // The cancel button belongs to the window manager, so without one an empty reference is bound
    // in its place.
    QuestHud::Bind(world(),
                   {questName, questProgress, questReward, questHelpOpen,
                    windows ? windows->questCancelButton : engine::Ref<engine::Button>(), questHelpOpenAnimation});
    if (SoundManager* sound = Managers::Of(world()).soundManager.get())
        sound->MainSound(true);  // the season's loop, from its start
    // A block screen still marked as on goes straight to its closing phase, which fades from the
    // panel's present alpha without a new fade-in or hold.
    if (blockScreenOn) StartTask(BlockScreenOff());
    HealthBarUpdate();
    HungryBarUpdate();
    SleepBarUpdate();
    EXPBarUpdate();
    LevelBarUpdate();
    FreezeBarUpdate();
}

void WindowGame::BackClose() {
    if (!IsShown()) return;
    // Hands itself over as the callback, so the window opened here can return to the HUD.
    OpenRemembered(this);
    StopAnimations();
    Show(false);
}

// Brings the HUD to rest before it is left, so that the next Open does not begin with half-played
// effects. The alarm borders start again from the bar updates if their values are still low.
void WindowGame::StopAnimations() {
    for (engine::MotionClipPlayer* animation :
         {healthBorderAnim.get(), hungryBorderAnim.get(), sleepBorderAnim.get(), questHelpOpenAnimation.get()})
        StopAtStart(animation);
    if (levelUpAnim && levelUpAnim->isPlaying()) {
        // Unlike the borders, this animation is put at its end, the pose it would have reached by
        // playing through.
        levelUpAnim->Sample(levelUpAnim->Length());
        levelUpAnim->Stop();
    }
    if (levelUpPanel) levelUpPanel->Activate(false);
    SetAggroShown(false);
}

// --- Controls ---

void WindowGame::AttackButton() {
    if (PlayerScript* squirrel = Squirrel(world())) squirrel->AttackButton();
}

void WindowGame::AttackPressed(bool isPressed) {
    // Stores the held state, whereas AttackButton is a single call. A held UiAction delivers 1 and
    // 0, which the action table turns into true and false.
    if (PlayerScript* squirrel = Squirrel(world())) squirrel->attackButtonPressed = isPressed;
}

void WindowGame::EatButton() {
    if (PlayerScript* squirrel = Squirrel(world())) squirrel->EatButton();
}

void WindowGame::PickButton() {
    if (PlayerScript* squirrel = Squirrel(world())) squirrel->PickButton();
}

void WindowGame::JumpButton() {
    PlayerManager* player = Player(world());
    if (player && player->playerMove) player->playerMove->JumpButton();
}

void WindowGame::WingsButton() {
    PlayerManager* player = Player(world());
    if (player && player->playerMove) player->playerMove->OpenWings();
}

void WindowGame::SpecialButton() {
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    PlayerScript* squirrel = Squirrel(world());
    if (!windows || !squirrel) return;
    // DISABLE has no case, so a press in that state does nothing.
    switch (windows->specialButtonState) {
        case SpecialState::ENTER_HOME: squirrel->EnterHouseButton(); break;
        case SpecialState::EXIT_HOME: squirrel->ExitHouseButton(); break;
        case SpecialState::SLEEP: squirrel->SleepButton(); break;
        case SpecialState::FAMILY_CREATE: squirrel->FamilyCreateButton(); break;
        case SpecialState::DRINK: squirrel->DrinkingButton(); break;
        case SpecialState::CHILD_CREATE: squirrel->ChildCreateButton(); break;
        case SpecialState::CHILD_EAT:
            Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
            // The button is hidden and its state reset right after the broadcast, so one offer to
            // feed the child takes one press. The other cases leave both to the method they call.
            if (windows->specialButton) windows->specialButton->Activate(false);
            windows->SetSpecialButtonState(SpecialState::DISABLE);
            break;
        case SpecialState::SNOW_HEAP: squirrel->SnowHeapButton(); break;
    }
}

void WindowGame::MenuButton() {
    StopAmbientSound(world());
    Click(world());
    // Done while the window is still active; the menu then gets this window as its callback before
    // the HUD is hidden.
    StopAnimations();
    if (WindowManager* windows = Managers::Of(world()).windowManager.get()) {
        if (WindowMenu* menu = windows->menu()) menu->Open(this);
    }
    Show(false);
}

void WindowGame::QuestHelpOpen() {
    StopAmbientSound(world());
    Click(world());
    StopAnimations();
    if (WindowManager* windows = Managers::Of(world()).windowManager.get()) {
        // Unlike MenuButton, this does not hide the HUD itself.
        if (WindowQuestHelp* help = windows->questHelp()) help->Open(this);
    }
}

void WindowGame::QuestCancelButton() {
    if (WindowManager* windows = Managers::Of(world()).windowManager.get()) {
        // Disabled before the quest board is called, so a further click cannot cancel again in the
        // meantime.
        if (windows->questCancelButton) windows->questCancelButton->interactable = false;
    }
    if (questProgress) questProgress->text.clear();
    // The quest board ends the quest without reward and prepares the next.
    QuestManager* quests = Managers::Of(world()).questManager.get();
    if (QuestSpawner* board = quests ? quests->FindComponent<QuestSpawner>() : nullptr) board->QuestCompleted(-1, true);
}

void WindowGame::ChildCallButton() { Messenger<>::Broadcast(GameEvent::CHILD_CALL_BUTTON); }

void WindowGame::ChildUncallButton() { Messenger<>::Broadcast(GameEvent::CHILD_UNCALL_BUTTON); }

void WindowGame::ChildEatButton() { Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON); }

void WindowGame::ChildSpecialButton() { Messenger<>::Broadcast(GameEvent::CHILD_SPECIAL_BUTTON); }

// Marks the player as sleeping and covers the screen. ChildReleaseEnd undoes both, so each call
// needs its counterpart or the flag and the cover stay on.
void WindowGame::ChildRelease() {
    if (PlayerManager* player = Player(world())) player->sleeping = true;
    if (childGrowScreenBlock) childGrowScreenBlock->Activate(true);
}

void WindowGame::ChildReleaseEnd() {
    if (childGrowScreenBlock) childGrowScreenBlock->Activate(false);
    if (PlayerManager* player = Player(world())) player->sleeping = false;
}

void WindowGame::ExpButton() {
    if (PlayerManager* player = Player(world())) player->ExpGain(100);
}

void WindowGame::CheatAddFood() {
    if (CheatManager* cheats = CheatManager::Instance(world())) cheats->AddFood();
}

void WindowGame::ChildProgressButton(float value) {
    if (ChildManager* child = Managers::Of(world()).childManager.get()) child->AddStageProgress(value, false);
}

void WindowGame::SeasonProgressButton(float value) {
    // Changes the season's counter directly, so a negative value moves it back.
    if (SeasonManager* seasons = Managers::Of(world()).seasonManager.get()) seasons->curSeason_Cooldown_Mins += value;
}

void WindowGame::SleepProgressButton(int value) {
    if (PlayerManager* player = Player(world())) player->AddSleep(value);
}

// --- Captions and panels ---

void WindowGame::LevelUp() {
    // A level gained while the HUD is not showing is not announced later; only the level number
    // catches up, through Open.
    if (!IsShowing() || !levelUpPanel) return;
    const PlayerManager* player = Player(world());
    if (auto* label = levelUpPanel->FindInChildren<engine::Text>(true)) {
        // Written before the panel is activated, so the previous level's number is not seen.
        // Without a player manager the number is 0.
        label->text = InterfaceText::Format(InterfaceText::Get(world(), Text::dynamicTexts, 11),
                                            std::to_string(player ? player->level : 0));
    }
    levelUpPanel->Activate(true);
    if (levelUpAnim) {
        levelUpAnim->Sample(0);
        levelUpAnim->Play();
    }
    // Leaves a single hiding task when two levels come in quick succession.
    StopTask(levelUpTask_);
    levelUpTask_ = StartTask(LevelUpPanel());
}

// Hides the panel once the animation has ended. It waits one frame before asking whether the
// animation plays; without an animation, the panel goes after that frame.
engine::Task WindowGame::LevelUpPanel() {
    co_await engine::NextFrame();
    while (levelUpAnim && levelUpAnim->isPlaying()) co_await engine::NextFrame();
    if (levelUpPanel) levelUpPanel->Activate(false);
}

void WindowGame::Aggro() {
    // A new alarm replaces the running one and starts again from fully transparent.
    StopTask(curAggroText);
    curAggroText = StartTask(AggroText());
}

// Fades in by 0.05 every 0.05 seconds, holds, then fades out at the same rate. With an interval of
// 3, that is about 1 + 3 + 1 = 5 seconds. The text is tested again after the waits because it can
// be destroyed while the task is suspended.
engine::Task WindowGame::AggroText() {
    if (!aggroText) co_return;
    SetAggroShown(true);
    aggroText->color = {1, 0, 0, 0};
    while (aggroText && aggroText->color.a < 1) {
        aggroText->color.a += 0.05f;
        co_await engine::Seconds(0.05);
    }
    if (!aggroText) co_return;
    // Removes the rounding error of the repeated additions, which need not land exactly on 1.
    aggroText->color.a = 1;
    for (int second = 0; second < aggroTextInterval; ++second) co_await engine::Seconds(1);
    while (aggroText && aggroText->color.a > 0) {
        aggroText->color.a -= 0.05f;
        co_await engine::Seconds(0.05);
    }
    SetAggroShown(false);
    if (aggroText) aggroText->color.a = 0;
}

void WindowGame::OnLanguageChange() {
    // The quest's name is the one HUD text in words that the settings' label rewrite does not
    // reach. Its progress ("2/5", or a share for the body-state quests) reads the same in
    // every language and stays as the quest wrote it.
    QuestSpawner* board =
        Managers::Of(world()).questManager ? Managers::Of(world()).questManager->questSpawner.get() : nullptr;
    const IQuest* quest = board ? board->Current() : nullptr;
    // The name is looked up again by the quest's help image id, the key that does not depend on
    // the language.
    if (quest && questName) questName->text = QuestTexts::Name(world(), quest->helpImageId());
}

void WindowGame::TakeHomeMarkers() {
    // The panel taken earlier is removed first, so repeated calls leave at most one in the slot.
    // This happens even when there is no slot for a new one.
    if (homeMarkers_) world().Destroy(*homeMarkers_);
    homeMarkers_ = nullptr;
    if (!homeMarkersSlot) return;
    // The game scene lays the markers out on a canvas of their own, above every window.
    const engine::Transform& canvas = transform().root();
    engine::SceneObject* panel = nullptr;
    world().ForEachObject(true, [&](const engine::SceneObject& o) {
        // Returning true continues the search. Panels waiting for destruction are skipped, which
        // covers the one destroyed above, and so are panels already under this window's own
        // canvas.
        if (o.name() != FindHome::kMarkersPanel || o.destroyPending() || o.transform().IsChildOf(canvas)) return true;
        // The walk hands out const objects, but the panel has to be moved to a new parent below.
        panel = const_cast<engine::SceneObject*>(&o);
        return false;
    });
    if (!panel) return;
    panel->transform().Reparent(&homeMarkersSlot->transform(), false);
    homeMarkers_ = panel;
}

void WindowGame::ShowSpecialImage(int index) {
    // An index outside the list leaves the present picture in place.
    if (curSpecialImage && index >= 0 && index < static_cast<int>(specialImages.size()))
        curSpecialImage->sprite = specialImages[static_cast<std::size_t>(index)];
}

void WindowGame::BindChildBarInside(const engine::Ref<engine::SceneObject>& bar, const engine::Ref<engine::Image>& fill,
                                    const engine::Ref<engine::Image>& fillAnim) {
    // Only the three references change; the host given to the bar in OnCreate stays.
    childBarInside.MainBarObject = bar;
    childBarInside.mainFillImage = fill;
    childBarInside.animFillImage = fillAnim;
}

const engine::Ref<engine::Button>& WindowGame::ChildButtonOf(ChildButton button) const {
    switch (button) {
        case ChildButton::CALL: return childCallButton;
        case ChildButton::UNCALL: return childUncallButton;
        // EAT leaves the switch for the return below, so the function returns a button reference
        // on every path.
        case ChildButton::EAT: break;
    }
    return childEatButton;
}

void WindowGame::ShowChildButton(ChildButton button, bool shown) {
    if (const engine::Ref<engine::Button>& b = ChildButtonOf(button)) b->sceneObject().Activate(shown);
}

bool WindowGame::ChildButtonShown(ChildButton button) const {
    const engine::Ref<engine::Button>& b = ChildButtonOf(button);
    // Reads the button's own flag, so it can be true while the HUD around it is hidden.
    return b && b->sceneObject().activeFlag();
}

void WindowGame::HideChildControls() {
    for (Tolvar::UI_Bar* bar : {&childBarOutside, &childBarInside}) {
        // A bar without a main object is skipped; the inside bar has the one last handed to
        // BindChildBarInside.
        if (bar->MainBarObject) bar->SetEnable(false);
    }
    for (const engine::Ref<engine::Button>& button : {childCallButton, childUncallButton, childEatButton}) {
        if (button) button->sceneObject().Activate(false);
    }
}

// --- Bars ---

void WindowGame::BorderAlarm(engine::MotionClipPlayer* border, float ratio) const {
    if (!border) return;
    // The limit itself counts as low: with a limit of 0.25, 25 of 100 sets off the alarm. An alarm
    // already playing is not restarted, or each update would throw it back to its first frame.
    if (ratio <= percentBorderAlarm) {
        if (!border->isPlaying()) border->Play();
        return;
    }
    border->Sample(0);
    border->Stop();
}

void WindowGame::SmoothBar(engine::TaskHandle& smoother, const engine::Ref<engine::Image>& bar,
                           const engine::Ref<engine::Image>& underlay, float ratio) {
    // An update that arrives while the window is hidden is dropped. For health and hunger, Open
    // runs the update again.
    if (!IsShowing() || !bar || !underlay) return;
    StopTask(smoother);
    // The run starts from where the main bar stands now, so a run that was stopped halfway
    // continues from there instead of jumping back.
    smoother = StartTask(BarSmoother(bar, underlay, bar->fillFraction(), ratio, kSmootherSteps));
}

void WindowGame::HealthBarUpdate() {
    const PlayerManager* player = Player(world());
    if (!player) return;
    const float r = Ratio(static_cast<float>(player->curHealth), static_cast<float>(player->maxHealth));
    BorderAlarm(healthBorderAnim.get(), r);
    SmoothBar(healthBarSmoother, healthBar, healthBarAnim, r);
}

void WindowGame::HungryBarUpdate() {
    const PlayerManager* player = Player(world());
    if (!player) return;
    const float r = Ratio(static_cast<float>(player->curHungry), static_cast<float>(player->maxHungry));
    BorderAlarm(hungryBorderAnim.get(), r);
    SmoothBar(hungryBarSmoother, hungryBar, hungryBarAnim, r);
}

void WindowGame::SleepBarUpdate() {
    const PlayerManager* player = Player(world());
    if (!player) return;
    const float r = Ratio(static_cast<float>(player->curSleep), static_cast<float>(player->maxSleep));
    BorderAlarm(sleepBorderAnim.get(), r);
    // Sleep has no underlay, so the bar is set at once, even while the window is not showing.
    if (sleepBar) sleepBar->SetFillFraction(r);
}

void WindowGame::EXPBarUpdate() {
    const PlayerManager* player = Player(world());
    if (!IsShowing() || !player || !expBarUI.mainFillImage) return;
    // A bar that finished a level at full is emptied first, otherwise every new share below 1
    // would look like another level gained.
    if (expBarUI.fill() >= 1) {
        expBarUI.SetValueInstant(0);
        if (expBarUI.animFillImage) expBarUI.animFillImage->SetFillFraction(0);
    }
    const float e = Ratio(static_cast<float>(player->curExp), static_cast<float>(player->maxExp));
    // A share below the present fill means that the level changed. From 0.8 to 30 of 100, the bar
    // runs to 1, drops to 0 and climbs to 0.3. Several levels gained at once still make one such
    // round.
    if (e >= expBarUI.fill()) {
        expBarUI.SetValueSlowlyBackground(e, nullptr, {}, 1.5f);
        return;
    }
    // The new share is captured by value, so the second climb ends at the experience known when
    // this update was called.
    expBarUI.SetValueSlowlyBackground(
        1,
        [this, e](std::any) {
            expBarUI.SetValueInstant(0);
            if (expBarUI.animFillImage) expBarUI.animFillImage->SetFillFraction(0);
            expBarUI.SetValueSlowlyBackground(e, nullptr, {}, 0.7f);
        },
        {}, 0.7f);
}

void WindowGame::LevelBarUpdate() {
    const PlayerManager* player = Player(world());
    if (levelText && player) levelText->text = std::to_string(player->level);
}

// The unnamed parameters are ignored; the values come from the player manager.
void WindowGame::FreezeBarUpdate(float, bool) {
    const PlayerManager* player = Player(world());
    if (!IsShowing() || !player) return;
    // Outside the winter scene the bar is hidden and its fill is left alone.
    if (!WorldContext(world()).InWinterScene()) {
        if (freezeBar.MainBarObject) freezeBar.SetEnable(false);
        return;
    }
    freezeBar.SetEnable(true);
    freezeBar.SetValueInstant(Ratio(player->freezeStats.curFreeze, player->freezeStats.maxFreeze));
    // The alarm gets the raw freeze value, not the ratio used for the fill.
    freezeBar.UpdateAlarmAnimation(player->freezeStats.curFreeze, 0);
}

void WindowGame::EnemyBarUpdate() {
    const PlayerManager* player = Player(world());
    const AIScript* target = player ? player->aiTarget.get() : nullptr;
    // Without a target the bar keeps its last fill.
    if (!target || !enemyHealthBar) return;
    const float r = Ratio(static_cast<float>(target->curHealth), static_cast<float>(target->maxHealth));
    // A higher share is shown at once, so only losses are smoothed. If the last target ended at
    // 0.1 and the new one has full health, the bar jumps to 1, and the smoother then starts with
    // nothing left to do.
    if (enemyHealthBar->fillFraction() < r) enemyHealthBar->SetFillFraction(r);
    SmoothBar(enemyHealthBarSmoother, enemyHealthBar, enemyHealthBarAnim, r);
}

// Shows growth for child stages 1 and 2 and ignores other stages. Stage 1 uses the inside bar
// wherever the squirrel is; stage 2 uses the inside or outside bar depending on whether it is in
// the house.
void WindowGame::ChildBarUpdate(float p, int childStage, bool needSatisfied) {
    // Shows the need icon only if content lists need sprites. It does not choose the picture.
    auto needUpdate = [this](std::any) {
        if (childIconImage && !childNeedSprites.empty()) childIconImage->sceneObject().Activate(true);
    };
    auto hideIcon = [this] {
        if (childIconImage) childIconImage->sceneObject().Activate(false);
    };
    if (childStage == 1) {
        childBarInside.SetEnable(true);
        hideIcon();
        // A value below the fill means that progress began again. From 0.9 to 0.2, the bar runs to
        // 1, is set to 0 and calls this method once more; that call finds 0 below 0.2, climbs
        // there and hides the bar.
        if (childBarInside.fill() > p) {
            childBarInside.SetValueSlowlyBackground(
                1,
                [this, p, needSatisfied](std::any) {
                    childBarInside.SetValueInstant(0);
                    ChildBarUpdate(p, 1, needSatisfied);
                },
                {}, 2);
        } else {
            childBarInside.SetValueSlowlyBackground(
                p,
                [this, needUpdate](std::any) {
                    childBarInside.SetEnable(false);
                    needUpdate({});
                },
                {}, 2);
        }
        return;
    }
    if (childStage != 2) return;
    if (SquirrelInsideHouse(world())) {
        childBarInside.SetEnable(true);
        // In stage 2 a lower value does not start a new round: the bar is shown full with the icon
        // at once.
        if (childBarInside.fill() > p) {
            childBarInside.SetValueInstant(1);
            needUpdate({});
            return;
        }
        hideIcon();
        childBarInside.SetValueSlowlyBackground(p, needUpdate, {}, 2);
        return;
    }
    if (!childBarOutside.IsEnable()) {
        // While the outside bar is off, its fill is raised without animation, so it is up to date
        // when switched on. Lower values are ignored, as they are below while it is on.
        if (childBarOutside.fill() <= p) childBarOutside.SetValueInstant(p);
        return;
    }
    if (childBarOutside.fill() > p) return;
    childBarOutside.SetValueSlowly(p, needUpdate, {}, 1);
}

// Moves one image to the new value at once and lets the other follow: on a gain the bar climbs
// towards the underlay, on a loss the underlay drains towards the bar. Despite its name, speed is
// a number of steps, so a larger value is slower: from 0.5 to 1 with 50 steps, each step adds
// 0.01. The references are held by value, since the task outlives the call that started it.
engine::Task WindowGame::BarSmoother(engine::Ref<engine::Image> bar, engine::Ref<engine::Image> underlay, float start,
                                     float end, float speed) {
    if (end > start) {
        underlay->SetFillFraction(end);
        bar->SetFillFraction(start);
        const float inc = (end - start) / speed;
        // Goes on only while a whole step still fits, so the bar never passes the underlay; the
        // line after the loop closes the remainder.
        while (underlay->fillFraction() >= bar->fillFraction() + inc) {
            bar->SetFillFraction(bar->fillFraction() + inc);
            co_await engine::Seconds(0.01);
            // Either image can be destroyed during the wait.
            if (!bar || !underlay) co_return;
        }
        bar->SetFillFraction(underlay->fillFraction());
        co_return;
    }
    bar->SetFillFraction(end);
    underlay->SetFillFraction(start);
    const float inc = (start - end) / kSmootherSteps;
    // With equal start and end the loop condition below would stay true forever, because nothing
    // would be subtracted.
    if (inc == 0) co_return;
    while (underlay->fillFraction() - inc >= bar->fillFraction()) {
        underlay->SetFillFraction(underlay->fillFraction() - inc);
        co_await engine::Seconds(0.01);
        if (!bar || !underlay) co_return;
    }
    underlay->SetFillFraction(bar->fillFraction());
}

// --- Block screen ---

void WindowGame::BlockScreen(PlayerManager::ActionPauseType pause, bool fastBlock) {
    // A new block replaces a running one. The advice is hidden because the new pause may not show
    // it; the panel stays, as BlockScreenOn shows it again.
    if (blockTask_.running()) {
        StopTask(blockTask_);
        SetAdviceShown(false);
    }
    pauseType = pause;
    blockScreenOn = true;
    SetCaptionShown(!fastBlock);
    if (!fastBlock) {
        // The captions are entries of the dynamic text table. A pause without a case keeps -1 and
        // leaves the text unchanged.
        int caption = -1;
        switch (pause) {
            case Pause::SLEEP: caption = 2; break;
            case Pause::TAKE_WIFE: caption = 3; break;
            case Pause::TAKE_CHILD: caption = 4; break;
            case Pause::DIE: caption = 5; break;
            default: break;
        }
        if (caption >= 0 && blockScreenText)
            blockScreenText->text = InterfaceText::Get(world(), Text::dynamicTexts, caption);
        // The advice is for sleeping outside the house only.
        if (pause == Pause::SLEEP && !SquirrelInsideHouse(world())) SetAdviceShown(true);
    }
    blockTask_ = StartTask(BlockScreenOn(fastBlock));
}

// Covers the screen, at once or by a fade, and then runs the closing phase. The alpha step is also
// the wait in seconds, so the fade takes about one second for any step: 0.05 gives 20 steps of
// 0.05 seconds.
engine::Task WindowGame::BlockScreenOn(bool fastBlock) {
    SetPanelShown(true);
    if (fastBlock) {
        SetPanelAlpha(1);
    } else {
        float alpha = 0;
        SetPanelAlpha(alpha);
        while (alpha < 1) {
            // The cap makes the loop end at exactly 1.
            alpha = std::min(alpha + kFadeStep, 1.0f);
            SetPanelAlpha(alpha);
            co_await engine::Seconds(kFadeStep);
        }
        co_await engine::Seconds(kHoldSeconds);
    }
    // Awaited rather than started separately, so blockTask_ counts as running until the closing
    // phase is over and BlockScreen can stop it there.
    co_await BlockScreenOff();
}

engine::Task WindowGame::BlockScreenOff() {
    // When the season ends during the sleep, the fade-out and PrepareWakeUp are skipped and the
    // next scene is loaded instead. The check has already established that the player and season
    // managers exist, which the unchecked accesses below rely on.
    if (SeasonEndsInSleep()) {
        PlayerManager& player = *Managers::Of(world()).playerManager;
        player.sleeping = false;
        if (House* home = player.house.get()) home->HouseStateUpdate();
        MoveMainCameraToTarget();
        SetPanelShown(false);
        SetAdviceShown(false);
        // Cleared before the load, because Open would otherwise start another closing phase.
        blockScreenOn = false;
        if (WindowManager* windows = Managers::Of(world()).windowManager.get())
            windows->LoadSeasonScene(true);
        else
            Managers::Of(world()).seasonManager->LoadSeasonScene(true);
        co_return;
    }
    // Respawning, house changes and the camera move happen before the fade starts, while the panel
    // still hides them.
    PrepareWakeUp();
    float alpha = PanelAlpha();
    while (alpha > 0) {
        alpha = std::max(alpha - kFadeStep, 0.0f);
        SetPanelAlpha(alpha);
        co_await engine::Seconds(kFadeStep);
    }
    PlayerManager* player = Player(world());
    // For sleep and death the flag is lifted only after the picture is clear. Other pauses leave
    // it as it is.
    if (player && (pauseType == Pause::SLEEP || pauseType == Pause::DIE)) player->sleeping = false;
    EndBlockScreen();
}

// All conditions must hold: a due season does not change after a sleep outside the house, nor
// after another kind of pause.
bool WindowGame::SeasonEndsInSleep() const {
    const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
    const PlayerManager* player = Player(world());
    return seasons && player && seasons->CheckSeason() && pauseType == Pause::SLEEP && player->insideHouse;
}

void WindowGame::PrepareWakeUp() {
    SetPanelShown(true);
    SetCaptionShown(false);
    if (PlayerManager* player = Player(world())) {
        House* home = player->house.get();
        if (home && (pauseType == Pause::SLEEP || pauseType == Pause::DIE)) home->HouseStateUpdate();
        // Depends on the player's condition and not on the pause, so a player whose health ran out
        // while asleep respawns too.
        if ((player->curHealth <= 0 || player->isDead) && player->playerScript) player->playerScript->Respawn();
        if (home && pauseType == Pause::TAKE_CHILD) {
            WindowManager* windows = Managers::Of(world()).windowManager.get();
            // Without a nest the special button is switched off along with its state, since
            // SpecialButton acts on whatever state is set.
            if (windows && !home->haveNest) {
                windows->SetSpecialButtonState(SpecialState::DISABLE);
                if (windows->specialButton) windows->specialButton->Activate(false);
            }
            home->HouseStateUpdate();
        }
    }
    // Comes last, after a respawn may have moved the player, so that the fade-out opens on the new
    // view.
    MoveMainCameraToTarget();
}

void WindowGame::EndBlockScreen() {
    SetPanelShown(false);
    SetAdviceShown(false);
    blockScreenOn = false;
}

void WindowGame::MoveMainCameraToTarget() {
    const PlayerManager* player = Player(world());
    const OrbitCamera* orbit = player ? player->orbitCamera.get() : nullptr;
    engine::Camera* camera = engine::Camera::main(world());
    // Without an orbit camera, its target or a main camera, the view stays where it is.
    if (!orbit || !orbit->target || !camera) return;
    const engine::Transform& target = orbit->target->transform();
    camera->transform().SetPose(target.position(), target.rotation());
}

void WindowGame::SetPanelShown(bool shown) const {
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (windows && windows->blockScreen) windows->blockScreen->sceneObject().Activate(shown);
}

void WindowGame::SetPanelAlpha(float alpha) const {
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    // Changes the alpha only, so the panel keeps its colour.
    if (windows && windows->blockScreen) windows->blockScreen->color.a = alpha;
}

float WindowGame::PanelAlpha() const {
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    // A missing panel reads as opaque, so BlockScreenOff still takes its full fade time before it
    // ends the pause.
    return windows && windows->blockScreen ? windows->blockScreen->color.a : 1.0f;
}

void WindowGame::SetCaptionShown(bool shown) const {
    if (!blockScreenText) return;
    // Switches the caption's parent, so whatever surrounds the text goes with it. A text without a
    // parent is left as it is.
    if (engine::Transform* panel = blockScreenText->transform().parent()) panel->sceneObject().Activate(shown);
}

void WindowGame::SetAdviceShown(bool shown) const {
    if (blockAdviceObj) blockAdviceObj->Activate(shown);
}

void WindowGame::SetAggroShown(bool shown) const {
    if (!aggroText) return;
    // Acts on the parent as for the caption; the text's own alpha is left to AggroText.
    if (engine::Transform* panel = aggroText->transform().parent()) panel->sceneObject().Activate(shown);
}

namespace {

// The action names that layouts can bind to the HUD. Entries with an unnamed float ignore the
// control's value; AttackPressed treats any value but 0 as pressed, and SleepProgressButton drops
// the fraction, so 2.9 adds 2.
const UiActionEntry<WindowGame> kWindowGameActions[] = {
    {"AttackButton", [](WindowGame& w, float) { w.AttackButton(); }},
    {"AttackPressed", [](WindowGame& w, float v) { w.AttackPressed(v != 0); }},
    {"EatButton", [](WindowGame& w, float) { w.EatButton(); }},
    {"PickButton", [](WindowGame& w, float) { w.PickButton(); }},
    {"JumpButton", [](WindowGame& w, float) { w.JumpButton(); }},
    {"WingsButton", [](WindowGame& w, float) { w.WingsButton(); }},
    {"SpecialButton", [](WindowGame& w, float) { w.SpecialButton(); }},
    {"MenuButton", [](WindowGame& w, float) { w.MenuButton(); }},
    {"QuestHelpOpen", [](WindowGame& w, float) { w.QuestHelpOpen(); }},
    {"QuestCancelButton", [](WindowGame& w, float) { w.QuestCancelButton(); }},
    {"ChildCallButton", [](WindowGame& w, float) { w.ChildCallButton(); }},
    {"ChildUncallButton", [](WindowGame& w, float) { w.ChildUncallButton(); }},
    {"ChildEatButton", [](WindowGame& w, float) { w.ChildEatButton(); }},
    {"ChildSpecialButton", [](WindowGame& w, float) { w.ChildSpecialButton(); }},
    {"ChildReleaseEnd", [](WindowGame& w, float) { w.ChildReleaseEnd(); }},
    {"ExpButton", [](WindowGame& w, float) { w.ExpButton(); }},
    {"CheatAddFood", [](WindowGame& w, float) { w.CheatAddFood(); }},
    {"ChildProgressButton", [](WindowGame& w, float v) { w.ChildProgressButton(v); }},
    {"SeasonProgressButton", [](WindowGame& w, float v) { w.SeasonProgressButton(v); }},
    {"SleepProgressButton", [](WindowGame& w, float v) { w.SleepProgressButton(static_cast<int>(v)); }},
};

}  // namespace

bool WindowGame::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowGameActions, *this, action, value);
}

// Reads the same table as RunUiAction, so a name accepted here is also one that can be run.
bool WindowGame::HasUiAction(std::string_view action) const { return TableHas(kWindowGameActions, action); }
