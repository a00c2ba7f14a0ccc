/*
 * Plays the game's interface the way a player would, by button presses, keys and slider drags, and
 * checks what shows afterwards. Each test builds its own GameInterface, brings it to the title or
 * into a game scene, and then reads the windows, the time scale and the label texts. The window
 * tests follow two pieces of state: the window each one remembers as its caller, which decides
 * where closing it leads, and the time scale, which is 0 while a window pauses the game. Later
 * tests cover the advice queue, language switch, rewarded offer, settings and version label.
 */
#include <gtest/gtest.h>

#include "game/interface/InterfaceText.h"

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/SceneAtmosphere.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/devtools/DebugManager.h"
#include "game/player/OrbitCamera.h"
#include "game/services/AdScript.h"
#include "game/services/InternetUtils.h"
#include "game/world/ItemManager.h"
#include "tests/interface/GameInterface.h"
#include "tests/support/ScopedListener.h"

namespace interface_test {
namespace {

// Scene object names, looked up with Find by WindowsShown. Their order has no effect on the count.
const char* kWindows[] = {"WindowMenu",    "WindowGame",      "WindowStore",
                          "WindowLoading", "WindowQuestHelp", "WindowSettings"};

// Counts the windows that are active together with their parents. A name that is not found counts
// as not shown, so a result of 0 does not prove that the windows exist.
int WindowsShown(engine::World& world) {
    int shown = 0;
    for (const char* name : kWindows) {
        engine::SceneObject* window = world.Find(name);
        shown += window && window->activeInTree() ? 1 : 0;
    }
    return shown;
}

TEST(WindowFlowTest, StartUpInPreloadOpensNoWindow) {
    GameInterface ui;
    ui.Boot();
    EXPECT_EQ(ui.windows().levelName, "Preload");
    // The count covers the scene objects of six windows, while the two IsShown checks ask the menu
    // and the HUD themselves.
    EXPECT_EQ(WindowsShown(ui.game.world()), 0);
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_FALSE(ui.hud().IsShown());
}

// Repeats the "Menu" scene load by hand with the data flag cleared, because the ordinary start-up
// finishes its load too early to show the waiting.
TEST(WindowFlowTest, TheTitleMenuOpensOnlyOnceThePlayersDataIsLoaded) {
    GameInterface ui;
    ui.Boot();
    ASSERT_TRUE(ui.StepUntil([&] { return ui.windows().levelName == "Menu"; }));
    // The load on "Menu" completes at once; a fresh "Menu" load with the data still loading
    // must wait for it.
    ui.menu().BackClose();
    // The flag is cleared and the menu hidden before OnSceneLoad runs, so the load sees unfinished
    // data and the menu can only show again if something opens it.
    ui.player().dataLoadComplete = false;
    ui.windows().menu()->sceneObject().Activate(false);
    ui.windows().OnSceneLoad(ui.game->scenes().activeScene(), engine::LoadMode::Single);
    // Ten steps rather than one, so a menu that merely opened a few frames late would be caught
    // too.
    ui.game.Step(10);
    EXPECT_FALSE(ui.menu().IsShown()) << "opened before the save was read";
    // Setting the flag is enough. The waiting menu opens within the next step, without another
    // scene load.
    ui.player().dataLoadComplete = true;
    ui.game.Step();
    EXPECT_TRUE(ui.menu().IsShown());
    EXPECT_FALSE(ui.hud().IsShown());
}

// Follows Play from the title to the running game: the loading window replaces the menu, the scene
// arrives with the HUD up but time stopped, and only the resume button starts time.
TEST(WindowFlowTest, PlayLoadsTheCurrentSeasonsSceneAndTheHudWaitsPausedForTheTap) {
    GameInterface ui;
    ui.StartToTitle();
    SeasonManager& seasons = *Managers::Of(ui.game.world()).seasonManager;
    // The season's time is up: Play still loads the current season, not the next.
    seasons.curSeason_Cooldown_Mins = seasons.CurrentSeasonLength() + 1;
    // The season's enum value is the index into seasonScenes. The name is copied before Play is
    // pressed, so a change of season during the load could not alter what the test expects.
    const std::string current = seasons.seasonScenes[static_cast<int>(seasons.curSeason)];
    ASSERT_TRUE(ui.Press("PlayButton"));
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_TRUE(ui.loading().IsShown());
    EXPECT_FALSE(ui.windows().levelLoaded);
    ASSERT_TRUE(ui.StepUntil([&] { return ui.windows().levelName == current; }, 600));
    // One more step after the level name changes, before the HUD and the loading window are looked
    // at.
    ui.game.Step();
    EXPECT_TRUE(ui.hud().IsShown());
    EXPECT_TRUE(ui.loading().InResumeState());
    EXPECT_EQ(ui.timeScale(), 0) << "the game is paused until the tap";
    // With a time scale of 0 the clock must not move at all, so the two doubles are compared
    // exactly and not within a tolerance.
    const double before = ui.game->time().time();
    ui.game.Step(30);
    EXPECT_EQ(ui.game->time().time(), before) << "game time ran behind the loading screen";

    // The button has to work while the time scale is still 0, since pressing it is what ends the
    // pause.
    ASSERT_TRUE(ui.Press("ResumeButton"));
    EXPECT_FALSE(ui.loading().IsShown());
    EXPECT_EQ(ui.timeScale(), 1);
    EXPECT_TRUE(ui.hud().IsShown());
}

// The scene is started without pressing Play, so the loading window never opens. The game must
// then run at once, because there would be no resume button to end a pause.
TEST(WindowFlowTest, AGameSceneLoadedStraightFromTheTitleRunsWithTheHudAndNoMenu) {
    GameInterface ui;
    StartGame(ui.game.world(), "TestForest");
    ASSERT_TRUE(ui.StepUntil([&] { return ui.windows().levelName == "TestForest"; }, 600));
    ui.game.Step(5);
    EXPECT_TRUE(ui.hud().IsShown());
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_FALSE(ui.loading().IsShown()) << "no loading screen to resume from";
    EXPECT_EQ(ui.timeScale(), 1);
    // The camera pointer is asserted first because the next check dereferences it.
    ASSERT_TRUE(ui.player().orbitCamera);
    EXPECT_EQ(ui.player().orbitCamera->homeImage.get(), &ui.windows().homeImage->sceneObject())
        << "the orbit camera points the HUD's home icon";
}

// One continuous session in which each press starts from the state the previous one left, so the
// steps cannot be reordered. Callbacks are compared by address: a window must remember the very
// window that opened it.
TEST(WindowFlowTest, WhoOpensWhomAndWhichWindowIsRemembered) {
    GameInterface ui;
    ui.StartToTitle();
    ui.PlayToHud();
    ASSERT_TRUE(ui.hud().IsShown());

    // HUD menu button: the pause menu over a paused game, the HUD remembered.
    ASSERT_TRUE(ui.Press("MenuButton"));
    EXPECT_TRUE(ui.menu().IsShown());
    EXPECT_FALSE(ui.hud().IsShown());
    EXPECT_EQ(ui.menu().callbackWindow(), &ui.hud());
    EXPECT_EQ(ui.timeScale(), 0);

    // Menu settings: the menu hides and is remembered.
    ASSERT_TRUE(ui.Press("SettingsButton"));
    EXPECT_TRUE(ui.settings().IsShown());
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_EQ(ui.settings().callbackWindow(), &ui.menu());

    // Settings back opens the menu with a null callback: the HUD stays remembered.
    ASSERT_TRUE(ui.Press("Canvas/WindowSettings/Panel/BackButton"));
    EXPECT_FALSE(ui.settings().IsShown());
    EXPECT_TRUE(ui.menu().IsShown());
    // If the null callback replaced the stored one, the menu would forget the HUD and the next
    // press could not return to it.
    EXPECT_EQ(ui.menu().callbackWindow(), &ui.hud());

    // Menu back in a game scene resumes into the remembered HUD.
    ASSERT_TRUE(ui.Press("PlayButton"));
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_TRUE(ui.hud().IsShown());
    EXPECT_EQ(ui.timeScale(), 1);

    // Quest help: the HUD stays shown behind it; back returns to the HUD.
    ASSERT_TRUE(ui.Press("QuestHelpButton"));
    EXPECT_TRUE(ui.questHelp().IsShown());
    EXPECT_TRUE(ui.hud().IsShown());
    EXPECT_EQ(ui.questHelp().callbackWindow(), &ui.hud());
    EXPECT_EQ(ui.timeScale(), 0);
    ASSERT_TRUE(ui.Press("Canvas/WindowQuestHelp/Panel/BackButton"));
    EXPECT_FALSE(ui.questHelp().IsShown());
    EXPECT_EQ(ui.timeScale(), 1);

    // A window closed while hidden changes nothing.
    ui.settings().BackClose();
    // The settings were last opened from the menu. If closing them while hidden still acted on
    // that memory, the menu would open over the running game.
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_TRUE(ui.hud().IsShown());
}

// The key acts on the window on top, and each press closes or opens one level only. On the title
// the menu has nothing to go back to and stays open.
TEST(WindowFlowTest, EscapePausesAndResumesOneWindowPerPress) {
    GameInterface ui;
    ui.StartToTitle();
    ui.Key("Cancel");
    EXPECT_TRUE(ui.menu().IsShown()) << "Esc on the title screen does not start the game";
    ui.PlayToHud();
    ui.Key("Cancel");
    EXPECT_TRUE(ui.menu().IsShown());
    EXPECT_FALSE(ui.hud().IsShown());
    EXPECT_EQ(ui.timeScale(), 0);
    ui.Key("Cancel");
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_TRUE(ui.hud().IsShown());
    EXPECT_EQ(ui.timeScale(), 1);
    // Menu, settings, Esc twice: back to the menu, then to the game.
    ui.Key("Cancel");
    ui.Key("Settings");
    ASSERT_TRUE(ui.settings().IsShown());
    // Settings lead back to the menu, not straight to the game, so leaving them takes a second
    // press.
    ui.Key("Cancel");
    EXPECT_TRUE(ui.menu().IsShown());
    EXPECT_FALSE(ui.settings().IsShown());
    ui.Key("Cancel");
    EXPECT_TRUE(ui.hud().IsShown());
    // Over the HUD, the quest help takes Esc: the HUD's pause button lies under it.
    ui.Key("QuestHelp");
    ASSERT_TRUE(ui.questHelp().IsShown());
    // If the press also reached the HUD's pause button, the quest help would close and the menu
    // would open in the same moment, with time still stopped.
    ui.Key("Cancel");
    EXPECT_FALSE(ui.questHelp().IsShown());
    EXPECT_FALSE(ui.menu().IsShown());
    EXPECT_TRUE(ui.hud().IsShown());
    EXPECT_EQ(ui.timeScale(), 1);
}

// UpdateState does more than draw. With 31 acorns and a maximum of 30 it shows " 30/30" and also
// writes 30 back into the player's own count.
TEST(WindowFlowTest, TheGoldenAcornCountIsClampedToItsMaximum) {
    GameInterface ui;
    ui.StartToTitle();
    ui.player().maxGoldCorns = 30;
    ui.player().curGoldCorns = 31;
    Managers::Of(ui.game.world()).itemManager->curIceCorns = 4;
    Managers::Of(ui.game.world()).itemManager->maxIceCorns = 20;
    ui.menu().UpdateState();
    EXPECT_EQ(ui.menu().goldCornAmountText->text, " 30/30");
    EXPECT_EQ(ui.player().curGoldCorns, 30);
    // A count below its maximum is shown as it stands, 4 of 20. Both labels begin with a space.
    EXPECT_EQ(ui.menu().iceCornAmountText->text, " 4/20");
}

// The stored number is the position of the next advice to show. Opening the window shows the
// advice at that position and stores the position after it.
TEST(WindowFlowTest, TheAdviceQueueWrapsAndItsPositionIsStored) {
    GameInterface ui;
    ui.StartToTitle();
    WindowLoading& loading = ui.loading();
    using Advice = WindowLoading::Advice;
    // The queue is set here so that the positions are known: nine entries, from Wolf at 0 to
    // Escape at 8.
    loading.adviceQueue = {Advice::Wolf, Advice::Ads,      Advice::Hunt,   Advice::Houses, Advice::Wife,
                           Advice::Digg, Advice::Settings, Advice::Hungry, Advice::Escape};
    engine::Preferences& prefs = ui.game->application().prefs();
    // Position 8 shows Escape and stores 9. That is past the end, so the next opening starts over
    // at 0, shows Wolf and stores 1.
    prefs.SetInt("curAdvice", 8);
    loading.Open(nullptr);
    // Row 3 of the texts and sprite advice_3 belong to the advice itself, not to its position in
    // the queue, which is 8.
    EXPECT_EQ(loading.curAdviceText->text, InterfaceText::Get(ui.game.world(), InterfaceText::Table::adviceTexts, 3))
        << "the ninth advice, Escape";
    EXPECT_EQ(loading.curAdviceImage->sprite, "advice_3");
    EXPECT_EQ(prefs.GetInt("curAdvice"), 9);
    loading.Open(nullptr);
    EXPECT_EQ(loading.curAdviceText->text, InterfaceText::Get(ui.game.world(), InterfaceText::Table::adviceTexts, 15))
        << "the first again, Wolf";
    EXPECT_EQ(prefs.GetInt("curAdvice"), 1);
    prefs.SetInt("curAdvice", -4);
    loading.Open(nullptr);
    EXPECT_EQ(loading.curAdviceText->text, InterfaceText::Get(ui.game.world(), InterfaceText::Table::adviceTexts, 15))
        << "a negative position restarts";
}

// Checks the order of a language change as well as its result: the new language must already be
// set when listeners hear the event.
TEST(WindowFlowTest, ALanguageButtonRewritesEveryStaticLabelAfterTheBroadcast) {
    GameInterface ui;
    ui.StartToTitle();
    int heard = 0;
    int languageWhenHeard = -1;
    test::ScopedListener listening(GameEvent::LANGUAGE_CHANGE, [&] {
        ++heard;
        // Copies the language at the moment of the broadcast. Reading it after the press would not
        // show whether listeners saw the old value or the new one.
        languageWhenHeard = ui.settings().curLanguage;
    });
    // Every label is spoiled first, so one that the language change passes over keeps "stale" and
    // fails below. Slots may be null and are skipped.
    for (const auto& label : ui.windows().windowsText) {
        if (label) label->text = "stale";
    }
    ASSERT_TRUE(ui.Press("SettingsButton"));
    ASSERT_TRUE(ui.Press("LanguageRU"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(languageWhenHeard, 1);
    int labels = 0;
    // A label's slot in windowsText is also its row in the windowTexts table. Null slots are
    // skipped but still counted by i, or every later label would be compared with the wrong row.
    for (std::size_t i = 0; i < ui.windows().windowsText.size(); ++i) {
        if (engine::Text* label = ui.windows().windowsText[i].get()) {
            EXPECT_EQ(label->text,
                      InterfaceText::Get(ui.game.world(), InterfaceText::Table::windowTexts, static_cast<int>(i)));
            ++labels;
        }
    }
    // Keeps the loop from passing without having compared anything, as it would if the slots were
    // all null.
    EXPECT_GT(labels, 8);
    // Index 1 is the language LanguageRU selected, as the listener saw, and its button is the one
    // drawn as pressed.
    EXPECT_EQ(ui.settings().languageButtons[1]->FindComponent<engine::Image>()->color, ui.settings().pressedColor);
}

}  // namespace
}  // namespace interface_test

namespace interface_test {
namespace {

TEST(WindowFlowTest, TheRewardedOfferShowsOnlyItsNoteWhileCoolingDown) {
    GameInterface ui;
    ui.StartToTitle();
    AdScript* ads = ui.player().adScript.get();
    ASSERT_NE(ads, nullptr);
    engine::Text& note = *ui.menu().rewardedAdsText;
    // The note's parent holds the offer. Its flag is read apart from the note's own, because each
    // of them is switched.
    engine::SceneObject& container = note.transform().parent()->sceneObject();
    // With the offer disabled, the container and the note stay on to explain the wait, and only
    // the panel goes.
    ads->rewardedEnable = false;
    ui.menu().UpdateState();
    EXPECT_TRUE(container.activeFlag());
    EXPECT_TRUE(note.sceneObject().activeFlag());
    EXPECT_EQ(note.text, InterfaceText::Get(ui.game.world(), InterfaceText::Table::dynamicTexts, 12));
    EXPECT_FALSE(ui.menu().rewardedAdsPanelObj->activeFlag());
    // Available, but no advertisement loaded on a first run: nothing of the offer shows.
    ads->rewardedEnable = true;
    ui.menu().UpdateState();
    EXPECT_FALSE(container.activeFlag());
    EXPECT_FALSE(note.sceneObject().activeFlag());
    EXPECT_FALSE(ui.menu().rewardedAdsPanelObj->activeFlag());
}

// The expected text is built from the application's version, so a new version needs no change
// here.
TEST(WindowFlowTest, TheVersionLabelIsTheLetterVAndTheVersion) {
    GameInterface ui;
    ui.StartToTitle();
    engine::SceneObject* label = ui.game->Find("VersionText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->FindComponent<engine::Text>()->text, "v" + engine::Application::version());
}

}  // namespace
}  // namespace interface_test

namespace interface_test {
namespace {

// Moves the real sliders and then looks at three places for each value: the settings window, the
// system it acts on and the save record.
TEST(WindowFlowTest, SettingsDraggedOnTheCanvasApplyAtOnceAndGoIntoTheSave) {
    GameInterface ui;
    ui.StartToTitle();
    ASSERT_TRUE(ui.Press("SettingsButton"));
    // Drags from the slider's centre to a fraction of its width, measured from the left edge. On a
    // slider 200 wide starting at x = 100, 0.25 ends at x = 150, and 1.5 ends at 400, beyond the
    // right end at 300.
    auto drag = [&](const char* name, float fraction) {
        engine::SceneObject* slider = ui.game->Find(name);
        // The rectangle is read anew for each drag, because a change of interface size alters
        // where things lie on the screen.
        const engine::Rect r = slider->FindComponent<engine::UiRect>()->ScreenRect();
        const engine::Vector2 at{r.xMin() + r.width * fraction, r.center().y};
        engine::ui::Drag(ui.game.world(), r.center(), at, 2);
    };
    drag("Volume", 0.25f);
    drag("ViewDistance", 0.2f);
    drag("InterfaceSize", 1.5f);  // past the end: the interface grows under the pointer
    ASSERT_TRUE(ui.Press("Quality2"));
    WindowSettings& settings = ui.settings();
    EXPECT_NEAR(settings.curSound, 0.25f, 0.01f);
    EXPECT_NEAR(ui.game->GetSystem<engine::AudioSystem>().masterVolume(), 0.25f, 0.01f);
    EXPECT_NEAR(settings.curVeiwDistance, 0.2f, 0.01f);
    // A view distance of 0.2 lies in the short range, where the fog starts right at the camera.
    EXPECT_FLOAT_EQ(ui.game->GetSystem<engine::SceneAtmosphere>().fogStartDistance, 0);
    EXPECT_EQ(settings.canvasScaler->designResolution, settings.maxResolution);
    EXPECT_EQ(settings.curGraphic, 2);
    // The record is built while the settings window is still open, so the values must reach the
    // player without waiting for it to close.
    const PlayerManager::SaveData saved = ui.player().BuildSaveRecord();
    EXPECT_NEAR(saved.curSound, 0.25f, 0.01f);
    EXPECT_NEAR(saved.curViewDistance, 0.2f, 0.01f);
    // The pointer went to 1.5, but the slider stops at its end and 1 is what gets saved.
    EXPECT_NEAR(saved.curUIScale, 1.0f, 0.01f);
    EXPECT_EQ(saved.curGraphic, 2);
}

}  // namespace
}  // namespace interface_test

namespace interface_test {
namespace {

// Outside release mode the label adds the connectivity check's probe times, and follows both
// a mode change and a new check.
TEST(WindowFlowTest, TheVersionLabelShowsThePingTimesOutsideReleaseMode) {
    GameInterface ui;
    ui.StartToTitle();
    engine::Text* label = ui.game->Find("VersionText")->FindComponent<engine::Text>();
    DebugManager* debug = DebugManager::Instance(ui.game.world());
    ASSERT_NE(debug, nullptr);
    // The label must equal this exactly in release mode, both at the start and after switching
    // back at the end.
    const std::string release = "v" + engine::Application::version();
    EXPECT_EQ(label->text, release);
    debug->ChangeDebugState(DebugManager::Mode::Development);
    EXPECT_EQ(label->text, release + "  G.Ping: 0.00 C.Ping: 0.00");
    // The text expected after the check is the same as before it. Without this overwrite the test
    // would pass even if the check never touched the label.
    label->text = "stale";
    Tolvar::InternetUtils::Of(ui.game.world()).SetProbeAddresses("file:///nowhere", "file:///nowhere");
    Tolvar::InternetUtils::Of(ui.game.world()).CheckConnection();  // refused at once, and announced
    // No step runs after CheckConnection, so the label has to be rewritten before that call
    // returns.
    EXPECT_EQ(label->text, release + "  G.Ping: 0.00 C.Ping: 0.00");
    debug->ChangeDebugState(DebugManager::Mode::Release);
    EXPECT_EQ(label->text, release);
}

}  // namespace
}  // namespace interface_test
