/*
 * Runs the achievements and leaderboards screens, the unlock notice and the cheat panels inside a
 * booted game. Tests feed the local games service directly, then press menu buttons by name and
 * read the texts, fill fractions and active flags that result. Most of them share a fixture that
 * starts signed in at the title menu; the signed-out and layout cases build their own game because
 * they must change a preference or the resolution before start-up. Notices need a frame step after
 * an unlock before they can be read, and they wait until the HUD is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiRect.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/MenuCheatsPanel.h"
#include "game/interface/AchievementNotice.h"
#include "game/interface/WindowAchievements.h"
#include "game/interface/WindowLeaderboards.h"
#include "game/services/GPGSIds.h"
#include "game/services/AdScript.h"
#include "game/services/GPScript.h"
#include "game/services/LocalGamesService.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

// Unlike a plain null check, this also rejects an object that is found but has itself or a parent
// switched off.
bool Shown(GameInterface& ui, const char* name) {
    engine::SceneObject* object = ui.game->Find(name);
    return object && object->activeInTree();
}

// The lookup result is dereferenced unchecked, so the world must already have its service, which
// holds once the game has reached the title.
LocalGamesService& Service(engine::World& world) { return *WindowAchievements::Service(world); }

// The window is inactive until its button is pressed, so the search has to include inactive
// objects for a test to reach it while closed. Neither lookup is checked for null.
WindowAchievements& Achievements(GameInterface& ui) {
    return *ui.game->FindIncludingInactive("WindowAchievements")->FindComponent<WindowAchievements>();
}

WindowLeaderboards& Leaderboards(GameInterface& ui) {
    return *ui.game->FindIncludingInactive("WindowLeaderboards")->FindComponent<WindowLeaderboards>();
}

// The entry of the page whose title reads `title`; null when the page has none.
const WindowAchievements::Slot* EntryTitled(WindowAchievements& window, const std::string& title) {
    // Slots that are not in use on the current page are inactive and may hold old text, so they
    // are passed over. The pointer returned goes into window.slots and describes the entry of the
    // page now showing; look it up again after turning the page.
    for (const WindowAchievements::Slot& slot : window.slots) {
        if (slot.root->activeInTree() && slot.title->DisplayedText() == title) return &slot;
    }
    return nullptr;
}

// Counts the active slots, not the size of the vector: the second page fills 16 and leaves the
// others switched off.
int EntriesShown(const WindowAchievements& window) {
    return static_cast<int>(std::count_if(window.slots.begin(), window.slots.end(),
                                          [](const auto& slot) { return slot.root->activeInTree(); }));
}

// The service calls here are given a std::string, and a string_view does not convert to one
// implicitly, hence the explicit copy.
std::string Id(std::string_view id) { return std::string(id); }

struct ServiceScreensTest : ::testing::Test {
    // A failed ASSERT here makes googletest skip the test body, so the tests can rely on an open
    // menu and a signed-in profile.
    void SetUp() override {
        ui.StartToTitle();
        ASSERT_TRUE(ui.menu().IsShown());
        ASSERT_TRUE(ui.player().gpScript->authenticated) << "the local profile signs in at start-up";
    }
    GameInterface ui;
};

TEST_F(ServiceScreensTest, TheAchievementsButtonOpensTheListWithProgressAndBackReturnsToTheMenu) {
    // Progress is reported before the window opens, so the page is built from it. Cyborg gets the
    // full 100 percent and Squaddie 2 of its 5 steps, which gives one unlocked entry and one
    // part-way.
    Service(ui.game.world()).ReportProgress(Id(GPGSIds::achievement_cyborg), 100, {});
    Service(ui.game.world()).Increment(Id(GPGSIds::achievement_squaddie), 2, {});

    ASSERT_TRUE(ui.Press("AchievementsButton"));
    WindowAchievements& window = Achievements(ui);
    ASSERT_TRUE(window.IsShown());
    EXPECT_FALSE(ui.menu().IsShown()) << "the screen stands in for the menu";
    EXPECT_EQ(window.summaryText->text, "Unlocked: 1 of 34");
    EXPECT_EQ(window.pageText->text, "Page 1 of 2");
    // 34 achievements at 18 to a page make two pages: 18 here and 34 - 18 = 16 on the next.
    EXPECT_EQ(EntriesShown(window), 18);

    const auto* cyborg = EntryTitled(window, "Cyborg");
    ASSERT_NE(cyborg, nullptr);
    EXPECT_EQ(cyborg->description->text, "Defeat a wolf.");
    EXPECT_EQ(cyborg->progressText->text, "Unlocked");
    EXPECT_FLOAT_EQ(cyborg->group->alpha, 1);
    EXPECT_FLOAT_EQ(cyborg->progressFill->fillFraction(), 1);

    const auto* squaddie = EntryTitled(window, "Squaddie");
    ASSERT_NE(squaddie, nullptr);
    EXPECT_EQ(squaddie->progressText->text, "2 / 5");
    // 2 of 5 steps is 2 / 5 = 0.4 of the bar.
    EXPECT_FLOAT_EQ(squaddie->progressFill->fillFraction(), 0.4f);
    EXPECT_LT(squaddie->group->alpha, 0.6f) << "a locked achievement is dimmed";
    const auto* newbie = EntryTitled(window, "Newbie");
    ASSERT_NE(newbie, nullptr);
    // An achievement with no progress reads as a plain word, where Squaddie above shows its step
    // count.
    EXPECT_EQ(newbie->progressText->text, "Locked");

    // The second page holds the rest; the arrows stop at the ends.
    EXPECT_FALSE(window.previousButton->interactable);
    ASSERT_TRUE(ui.Press("NextPage"));
    EXPECT_EQ(window.pageText->text, "Page 2 of 2");
    EXPECT_EQ(EntriesShown(window), 34 - 18);
    EXPECT_NE(EntryTitled(window, "Wolf path"), nullptr);
    // Cyborg belongs to the first page, so missing it here shows that the entries were replaced
    // and not added to.
    EXPECT_EQ(EntryTitled(window, "Cyborg"), nullptr);
    EXPECT_FALSE(window.nextButton->interactable);
    // Press reports false when the button cannot take the press, so this covers the input path as
    // well as the interactable flag.
    EXPECT_FALSE(ui.Press("NextPage")) << "no third page";
    ASSERT_TRUE(ui.Press("PreviousPage"));
    EXPECT_NE(EntryTitled(window, "Cyborg"), nullptr);

    ASSERT_TRUE(ui.Press("Canvas/WindowAchievements/Panel/BackButton"));
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(ui.menu().IsShown());

    // Again, closed with Esc; it opens on the first page.
    ui.Press("AchievementsButton");
    EXPECT_EQ(window.pageText->text, "Page 1 of 2");
    ui.Key("Cancel");
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(ui.menu().IsShown()) << "Esc leaves the screen, not the menu";
}

TEST_F(ServiceScreensTest, InRussianTheScreenShowsTheRussianTextsOfTheTables) {
    // The language is switched through the settings screen as a player would do it, and Cancel
    // leads back to the menu before the service screens are opened.
    ui.Press("SettingsButton");
    ASSERT_TRUE(ui.Press("LanguageRU"));
    ui.Key("Cancel");
    ASSERT_TRUE(ui.menu().IsShown());
    Service(ui.game.world()).ReportProgress(Id(GPGSIds::achievement_newbie), 100, {});

    ui.Press("AchievementsButton");
    WindowAchievements& window = Achievements(ui);
    ASSERT_TRUE(window.IsShown());
    EXPECT_EQ(ui.game->Find("Canvas/WindowAchievements/Panel/Title")->FindComponent<engine::Text>()->text,
              "Достижения");
    EXPECT_EQ(window.summaryText->text, "Получено: 1 из 34");
    EXPECT_EQ(window.pageText->text, "Страница 1 из 2");
    const auto* newbie = EntryTitled(window, "Новичок");
    ASSERT_NE(newbie, nullptr);
    EXPECT_EQ(newbie->description->text, "Достигни 6-го уровня.");
    EXPECT_EQ(newbie->progressText->text, "Получено");
    // Nothing was reported for this one, so it supplies the locked wording beside the unlocked
    // wording of the entry above.
    const auto* oldtimer = EntryTitled(window, "Старожил");
    ASSERT_NE(oldtimer, nullptr);
    EXPECT_EQ(oldtimer->progressText->text, "Не получено");

    ui.Key("Cancel");
    ui.Press("LeaderboardButton");
    ASSERT_TRUE(Leaderboards(ui).IsShown());
    EXPECT_EQ(ui.game->Find("Canvas/WindowLeaderboards/Panel/Title")->FindComponent<engine::Text>()->text,
              "Таблицы рекордов");
    EXPECT_EQ(ui.game->Find("Canvas/WindowLeaderboards/Panel/Board0/Name")->FindComponent<engine::Text>()->text,
              "Очки еды");
    for (const auto& name : Leaderboards(ui).playerTexts) EXPECT_EQ(name->text, "Локальный профиль");
}

TEST_F(ServiceScreensTest, TheLeaderboardButtonPostsBothScoresAndShowsTheLocalBests) {
    // The totals are set before the press because opening the screen is what posts them; the
    // window then shows the stored bests.
    ui.player().totalCornForGame = 345;
    ui.player().totalExp = 1200;
    ASSERT_TRUE(ui.Press("LeaderboardButton"));
    WindowLeaderboards& window = Leaderboards(ui);
    ASSERT_TRUE(window.IsShown());
    EXPECT_FALSE(ui.menu().IsShown());
    // The sizes are asserted before indexing, since a shorter vector would make the reads below
    // undefined.
    ASSERT_EQ(window.scoreTexts.size(), 2u);
    EXPECT_EQ(window.scoreTexts[0]->text, "345");
    EXPECT_EQ(window.scoreTexts[1]->text, "1200");
    ASSERT_EQ(window.playerTexts.size(), 2u);
    for (const auto& name : window.playerTexts) EXPECT_EQ(name->text, "Local profile");
    // Asks the service itself, so the score is known to have been stored and not merely copied
    // from the player to the label.
    EXPECT_EQ(Service(ui.game.world()).BestScore(Id(GPGSIds::leaderboard_points)), 345);
    EXPECT_EQ(ui.game->Find("Canvas/WindowLeaderboards/Panel/Board1/Name")->FindComponent<engine::Text>()->text,
              "Experience");
    ui.Key("Cancel");
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(ui.menu().IsShown());

    // A lower total later keeps the best.
    ui.player().totalCornForGame = 100;
    // Posting 100 after 345 must leave 345 as the best, and the window shows the best, not the
    // current total.
    ui.Press("LeaderboardButton");
    EXPECT_EQ(window.scoreTexts[0]->text, "345");
}

TEST(ServiceScreensSignedOut, TheButtonsOnlyAskToSignInWhenTheProfileIsOff) {
    GameInterface ui;
    // Sign-in happens during start-up, so the preference has to be written before StartToTitle.
    // That is why this test does not use the fixture, whose SetUp has already signed in.
    ui.game->application().prefs().SetInt(LocalGamesService::kSignInPreference, 0);
    ui.StartToTitle();
    ASSERT_FALSE(ui.player().gpScript->authenticated);
    ui.Press("AchievementsButton");
    ui.Press("LeaderboardButton");
    EXPECT_FALSE(Achievements(ui).IsShown());
    EXPECT_FALSE(Leaderboards(ui).IsShown());
    EXPECT_TRUE(ui.menu().IsShown());
    EXPECT_TRUE(ui.player().gpScript->authEnd) << "each press tried to sign in";
}

// The screens' rectangles at a resolution: every entry on screen, inside the panel and
// apart from the others, its texts inside it, the texts large enough to read.
void ExpectScreensReadable(int width, int height) {
    const std::string where = std::to_string(width) + "x" + std::to_string(height);
    GameInterface ui;
    // Set before start-up so that the interface is laid out for this resolution from its first
    // frame.
    ui.game->GetSystem<engine::Screen>().SetResolution(width, height);
    ui.StartToTitle();
    ui.Press("AchievementsButton");
    engine::World& world = ui.game.world();
    // No frame is stepped after the press, so the layout is run by hand; otherwise the rectangles
    // read below could be out of date.
    world.GetSystem<engine::UiInputSystem>().LayoutAll();
    // Font sizes are in canvas units, and this factor turns them into screen pixels. A size of 18
    // at a scale of 0.75 is 13.5 pixels, which passes the 12 pixel floor below.
    const float scale = ui.windows().canvas->FindComponent<engine::Canvas>()->scaleFactor();
    // Allows half a pixel on each side, so that rounding in the scaled layout does not count as
    // sticking out.
    const auto inside = [](const engine::Rect& in, const engine::Rect& r) {
        return r.xMin() >= in.xMin() - 0.5f && r.yMin() >= in.yMin() - 0.5f && r.xMax() <= in.xMax() + 0.5f &&
               r.yMax() <= in.yMax() + 0.5f;
    };
    const engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const engine::Rect panel =
        world.Find("Canvas/WindowAchievements/Panel")->FindComponent<engine::UiRect>()->ScreenRect();
    EXPECT_TRUE(inside(screen, panel)) << where;
    WindowAchievements& window = Achievements(ui);
    std::vector<engine::Rect> entries;
    for (const auto& slot : window.slots) {
        const engine::Rect r = slot.root->FindComponent<engine::UiRect>()->ScreenRect();
        EXPECT_TRUE(inside(panel, r)) << where << " " << slot.root->name();
        // Two rectangles overlap when their spans cross on both axes. The half pixel lets
        // neighbours touch: one ending at 100 and the next starting at 99.7 pass, as 99.7 is not
        // below 99.5. Comparing with the entries already collected covers each pair once.
        for (const engine::Rect& o : entries) {
            EXPECT_FALSE(r.xMin() < o.xMax() - 0.5f && o.xMin() < r.xMax() - 0.5f && r.yMin() < o.yMax() - 0.5f &&
                         o.yMin() < r.yMax() - 0.5f)
                << where << " " << slot.root->name() << " overlaps another entry";
        }
        entries.push_back(r);
        for (const auto& label : {slot.title, slot.description, slot.progressText}) {
            EXPECT_TRUE(inside(r, label->FindComponent<engine::UiRect>()->ScreenRect()))
                << where << " " << slot.root->name() << "/" << label->sceneObject().name();
            EXPECT_GE(label->fontSize * scale, 12.0f) << where << " " << label->sceneObject().name();
        }
        // Title above description, not on it.
        EXPECT_GE(slot.title->FindComponent<engine::UiRect>()->ScreenRect().yMin(),
                  slot.description->FindComponent<engine::UiRect>()->ScreenRect().yMax() - 8 * scale)
            << where;
    }
    for (const char* control : {"PreviousPage", "NextPage", "Canvas/WindowAchievements/Panel/BackButton"}) {
        const engine::Rect r = world.Find(control)->FindComponent<engine::UiRect>()->ScreenRect();
        EXPECT_TRUE(inside(panel, r)) << where << " " << control;
        // The y axis points up, so a control whose top is at or under an entry's bottom lies below
        // it. Being below all the entries keeps the controls from covering any of them.
        for (const engine::Rect& e : entries) EXPECT_TRUE(r.yMax() <= e.yMin() + 0.5f) << where << " " << control;
    }
    ui.Key("Cancel");
    ui.Press("LeaderboardButton");
    // A different window is open now, so the layout has to be run again before its rectangles are
    // read.
    world.GetSystem<engine::UiInputSystem>().LayoutAll();
    const engine::Rect boards =
        world.Find("Canvas/WindowLeaderboards/Panel")->FindComponent<engine::UiRect>()->ScreenRect();
    EXPECT_TRUE(inside(screen, boards)) << where;
    for (const auto& score : Leaderboards(ui).scoreTexts)
        EXPECT_TRUE(inside(boards, score->FindComponent<engine::UiRect>()->ScreenRect())) << where;
}

TEST(ServiceScreensLayout, ReadableFromSixteenNineToFourThreeAndAt4K) {
    // Two 16:9 sizes and two 4:3 sizes; each call builds a fresh game, so no layout carries over
    // from one to the next.
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1440, 1080}, {3840, 2160}}) ExpectScreensReadable(w, h);
}

TEST_F(ServiceScreensTest, TwoUnlocksAtOnceShowTwoNoticesOneAfterTheOther) {
    ui.PlayToHud();
    ASSERT_TRUE(ui.hud().IsShown());
    AchievementNotice* notice = ui.game->Find("AchievementNotice")->FindComponent<AchievementNotice>();
    ASSERT_NE(notice, nullptr);
    ASSERT_FALSE(notice->box->sceneObject().activeFlag());

    // The order matters: Family is reported first and has to show first. The three reports come
    // before a single step, so the notices are queued together.
    Service(ui.game.world()).ReportProgress(Id(GPGSIds::achievement_family), 100, {});
    Service(ui.game.world()).ReportProgress(Id(GPGSIds::achievement_cyborg), 100, {});
    Service(ui.game.world()).ReportProgress(Id(GPGSIds::achievement_cyborg), 100, {});  // already unlocked: no notice
    ui.game.Step();
    ASSERT_TRUE(notice->showing());
    EXPECT_EQ(notice->currentId(), GPGSIds::achievement_family);
    // Family has left the queue to be shown and Cyborg waits. The repeated report added nothing,
    // or this would be 2.
    EXPECT_EQ(notice->waiting(), 1u);
    EXPECT_TRUE(Shown(ui, "Canvas/WindowGame/AchievementNotice/Box"));
    EXPECT_EQ(notice->titleText->text, "Family");
    const float off = notice->box->anchorOffset().x;
    // Taken one step after the unlock, while the slide is still near its start; a second later the
    // box has to sit exactly at shownOffset.
    EXPECT_GT(off, notice->shownOffset.x + 100) << "it starts off to the side and slides in";

    ui.game.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(notice->box->anchorOffset().x, notice->shownOffset.x) << "in place while it holds";
    EXPECT_EQ(notice->currentId(), GPGSIds::achievement_family);

    // One second has already passed, so a full duration more ends the first notice and lands about
    // a second into the next. With a duration of 4 that is second 5 overall.
    ui.game.StepSeconds(notice->TotalSeconds());
    ui.game.Step();
    EXPECT_EQ(notice->currentId(), GPGSIds::achievement_cyborg) << "the second follows the first";
    EXPECT_EQ(notice->titleText->text, "Cyborg");
    EXPECT_EQ(notice->waiting(), 0u);

    // The second notice is already part-way through, so one more full duration is enough to end it
    // and empty the box.
    ui.game.StepSeconds(notice->TotalSeconds() + 0.1);
    EXPECT_FALSE(notice->showing());
    EXPECT_FALSE(Shown(ui, "Canvas/WindowGame/AchievementNotice/Box"));
}

TEST_F(ServiceScreensTest, AnUnlockWhileTheLoadingScreenWaitsIsShownAfterTheTap) {
    // Unlocked at the title, before the HUD has opened, so the notice has to be kept until there
    // is somewhere to show it.
    Service(ui.game.world()).ReportProgress(Id(GPGSIds::achievement_glider), 100, {});
    ui.Press("PlayButton");
    ASSERT_TRUE(ui.StepUntil([&] { return ui.loading().InResumeState(); }, 600));
    ui.game.StepSeconds(8);  // the HUD is open behind the loading screen, the game paused
    ui.Press("ResumeButton");
    ASSERT_TRUE(ui.hud().IsShown());
    AchievementNotice* notice = ui.game->Find("AchievementNotice")->FindComponent<AchievementNotice>();
    // The notice is picked up during a frame, so one step is needed after the tap before currentId
    // can be read.
    ui.game.Step();
    EXPECT_EQ(notice->currentId(), GPGSIds::achievement_glider);
    EXPECT_TRUE(Shown(ui, "Canvas/WindowGame/AchievementNotice/Box"));
}

TEST_F(ServiceScreensTest, AnUnlockBehindTheMenuIsShownOnceTheHudIsBack) {
    ui.PlayToHud();
    ui.Key("Cancel");
    ASSERT_TRUE(ui.menu().IsShown());
    Service(ui.game.world()).ReportProgress(Id(GPGSIds::achievement_ace), 100, {});
    // Time passes behind the menu on purpose: a notice that ran its course unseen would be gone
    // when the HUD returns.
    ui.game.StepSeconds(6);
    ui.Key("Cancel");
    ASSERT_TRUE(ui.hud().IsShown());
    ui.game.Step();
    AchievementNotice* notice = ui.game->Find("AchievementNotice")->FindComponent<AchievementNotice>();
    EXPECT_EQ(notice->currentId(), GPGSIds::achievement_ace);
    EXPECT_EQ(notice->titleText->text, "Ace");
}

// Five quick taps on the menu's level panel unlock the mode switch; the sixth turns on the
// development mode.
void UnlockDevelopmentMode(GameInterface& ui) {
    // An ASSERT in a helper leaves only the helper, so a caller carries on after a failure here.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(ui.Press("Canvas/WindowMenu/Stats/Level"));
    ASSERT_EQ(DebugManager::Instance(ui.game.world())->CurDebugMode(), DebugManager::Mode::Development);
}

TEST_F(ServiceScreensTest, TapsOnTheLevelPanelShowTheCheatPanelsWhenTheBuildAllowsThem) {
    // The panels need both this run-time flag and the compile-time kBuildAllowsCheats. The branch
    // below handles a build where the constant is false.
    CheatManager::Instance(ui.game.world())->allowCheatsInBuild = true;
    EXPECT_FALSE(Shown(ui, "Canvas/WindowMenu/DeveloperPanel"));
    UnlockDevelopmentMode(ui);
    if (!CheatManager::kBuildAllowsCheats) {
        // Cheats are compiled out of this build: asking for them at run time changes nothing.
        EXPECT_FALSE(Shown(ui, "Canvas/WindowMenu/DeveloperPanel"));
        ui.PlayToHud();
        EXPECT_FALSE(Shown(ui, "Canvas/WindowGame/DeveloperPanel"));
        return;
    }
    ASSERT_TRUE(Shown(ui, "Canvas/WindowMenu/DeveloperPanel"));
    const auto stored = ui.player().totalCornForGame;
    ASSERT_TRUE(ui.Press("Canvas/WindowMenu/DeveloperPanel/Cheat0"));
    EXPECT_EQ(ui.player().totalCornForGame, stored + CheatManager::Instance(ui.game.world())->cheatFood);

    ui.PlayToHud();
    ASSERT_TRUE(Shown(ui, "Canvas/WindowGame/DeveloperPanel"));
    // Gives the counter time to gather frames before it is read. std::stof takes the leading
    // number of the text, and it throws if the text does not start with one.
    ui.game.StepSeconds(1.5);
    const std::string fps = ui.game->Find("Canvas/WindowGame/DeveloperPanel/FPS")->FindComponent<engine::Text>()->text;
    EXPECT_NEAR(std::stof(fps), 60.0f, 5.0f) << fps;
    const auto exp = ui.player().totalExp;
    ASSERT_TRUE(ui.Press("Canvas/WindowGame/DeveloperPanel/Cheat1"));
    EXPECT_GE(ui.player().totalExp, exp + 100) << "+100 experience";
    // Two more taps through the modes: public test hides the panels.
    ui.Key("Cancel");
    ui.Press("Canvas/WindowMenu/Stats/Level");
    EXPECT_EQ(DebugManager::Instance(ui.game.world())->CurDebugMode(), DebugManager::Mode::PublicTest);
    EXPECT_FALSE(Shown(ui, "Canvas/WindowMenu/DeveloperPanel"));
}

TEST_F(ServiceScreensTest, NoCheatPanelInAnyModeWhenTheBuildDoesNotAllowCheats) {
    CheatManager::Instance(ui.game.world())->allowCheatsInBuild = false;
    UnlockDevelopmentMode(ui);
    // The true argument includes inactive objects. Hidden panels are exactly what is expected
    // here, and without it the list would miss them and the loop would check nothing.
    const std::vector<MenuCheatsPanel*> panels = ui.game->FindAllOfType<MenuCheatsPanel>(true);
    ASSERT_EQ(panels.size(), 2u) << "the menu's and the HUD's";
    // The counter is the number of presses made after Development, not a DebugManager::Mode value:
    // the panels are checked first, then the level is pressed. Each panel's own flag is read
    // because the HUD's panel is out of the tree anyway while the menu is open.
    for (int mode = 0; mode < 3; ++mode) {
        for (const MenuCheatsPanel* panel : panels)
            EXPECT_FALSE(panel->sceneObject().activeFlag()) << "mode " << mode << " " << panel->sceneObject().name();
        ui.Press("Canvas/WindowMenu/Stats/Level");
    }
}

// The player's content references name the service scripts' objects; each resolves to the
// script on its object, whatever player-level type the reference has.
TEST_F(ServiceScreensTest, ThePlayersServiceReferencesFindTheScriptsOfTheContent) {
    // Both pointers are held as the common Component base, so scripts of different types fit one
    // table and are compared by identity.
    struct Case {
        const char* name;
        const engine::Component* referenced;
        const engine::Component* inWorld;
    };
    const Case cases[] = {
        {"games client", GPScript::Of(&ui.player()), ui.game->FindFirstOfType<GPScript>(true)},
        {"advertising", AdScript::Of(&ui.player()), ui.game->FindFirstOfType<AdScript>(true)},
    };
    for (const Case& c : cases) {
        // Checked first because two null pointers would compare equal and let the next line pass.
        ASSERT_NE(c.inWorld, nullptr) << c.name;
        EXPECT_EQ(c.referenced, c.inWorld) << c.name;
    }
}

}  // namespace
}  // namespace interface_test
