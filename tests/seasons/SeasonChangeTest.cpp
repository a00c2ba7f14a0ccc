/*
 * Drives the season manager through two jobs: changing the season and restoring its saved record.
 * The change tests fill the clock, call LoadSeasonScene with true for a waking squirrel or false
 * for the menu's play, then step the world until the background load ends, with SeasonWorld's
 * recorders showing which signals fired and which scenes arrived. The save tests feed records, or
 * the lack of one, into the manager and read back the clock and the pair of seasons. A fresh world
 * for each test or table row keeps state from leaking between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/Debug.h"
#include "game/core/save/SavePaths.h"
#include "tests/seasons/SeasonWorld.h"

namespace {

using Season = SeasonManager::Season;
using Pause = PlayerManager::ActionPauseType;

// The flag is raised beforehand so that its clearing can be seen. The clock stays full after the
// call, so the change is still due at the next sleep at home.
TEST(SeasonChangeTest, EnteringFromTheMenuNeverChangesTheSeasonEvenWithAFullClock) {
    test::SeasonWorld w;
    w.FillClock();
    w.seasons().isSeasonChanged = true;
    w.seasons().LoadSeasonScene(false);
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER);
    EXPECT_FALSE(w.seasons().isSeasonChanged);
    EXPECT_TRUE(w.seasons().CheckSeason());
    EXPECT_TRUE(w.ended.empty());
    w.FinishLoads();
    EXPECT_EQ(w.loaded, std::vector<std::string>{"Main"});
}

// The new season, the empty clock and the cleared levelLoaded are all in place when the call
// returns. The scene itself arrives only during later steps, so the loaded list is checked after
// FinishLoads.
TEST(SeasonChangeTest, WakingWithTheClockFullSwapsTheSeasonAndLoadsItsScene) {
    test::SeasonWorld w;
    w.FillClock();
    w.game.windows->levelLoaded = true;
    w.seasons().LoadSeasonScene(true);
    EXPECT_EQ(w.seasons().curSeason, Season::WINTER);
    EXPECT_EQ(w.seasons().nextSeason, Season::SUMMER);
    EXPECT_TRUE(w.seasons().isSeasonChanged);
    EXPECT_EQ(w.seasons().curSeason_Cooldown_Mins, 0);
    EXPECT_FALSE(w.game.windows->levelLoaded);
    EXPECT_EQ(w.displays.back(), true) << "the menu redraws its season icons";
    EXPECT_TRUE(w.game.world->scenes().loading()) << "loaded in the background";
    w.FinishLoads();
    EXPECT_EQ(w.loaded, std::vector<std::string>{"Winter"});
}

TEST(SeasonChangeTest, TryingBeforeTheClockIsFullKeepsTheSeason) {
    test::SeasonWorld w;
    // Half a minute short of the 30 minutes a summer lasts.
    w.seasons().curSeason_Cooldown_Mins = 29.5f;
    w.seasons().LoadSeasonScene(true);
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER);
    EXPECT_FALSE(w.seasons().isSeasonChanged);
    EXPECT_FLOAT_EQ(w.seasons().curSeason_Cooldown_Mins, 29.5f);
}

TEST(SeasonChangeTest, TheChangeEndsTheCurrentQuestWithoutRewardAndEmptiesTheHudTexts) {
    test::SeasonWorld w;
    w.FillClock();
    w.seasons().LoadSeasonScene(true);
    ASSERT_EQ(w.ended.size(), 1u);
    // The -1 and the false reach the quest board through CurrentQuestEnded: no experience is
    // granted and no following quest is asked for.
    EXPECT_EQ(w.ended[0].questXP, -1);
    EXPECT_FALSE(w.ended[0].nextQuest);
    EXPECT_EQ(Managers::Of(w.game.world.world()).questManager->questSpawner->curQuest, nullptr);
    EXPECT_EQ(w.questName, "");
    EXPECT_EQ(w.questProgress, "");
    EXPECT_EQ(w.questReward, "");
}

TEST(SeasonChangeTest, WithoutAQuestNothingIsEnded) {
    test::SeasonWorld w;
    Managers::Of(w.game.world.world()).questManager->questSpawner->curQuest = nullptr;
    w.FillClock();
    w.seasons().LoadSeasonScene(true);
    EXPECT_TRUE(w.ended.empty());
    // The name still holds the text the fixture started with, so the signal that clears the HUD
    // texts was not raised either.
    EXPECT_EQ(w.questName, "Gather acorns");
}

TEST(SeasonChangeTest, IntoWinterTheNextHintIsTwoAndOutOfItWinterPassedIsRaised) {
    test::SeasonWorld w;
    w.FillClock();
    w.seasons().LoadSeasonScene(true);
    EXPECT_EQ(w.Pref("curAdvice"), 2);
    EXPECT_TRUE(w.game.achievements.empty());
    // The first load has to finish before a second change is requested.
    w.FinishLoads();

    // A value the game did not set itself, so an unwanted write on the way into summer would show.
    // The clock needs filling again because the first change put it back to 0.
    w.game.world->application().prefs().SetInt("curAdvice", 5);
    w.FillClock();
    w.seasons().LoadSeasonScene(true);
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER);
    EXPECT_EQ(w.Pref("curAdvice"), 5) << "only entering winter sets the hint";
    EXPECT_EQ(w.game.achievements, std::vector<AchievementsEvent>{AchievementsEvent::WINTER_PASSED});
    w.FinishLoads();
    EXPECT_EQ(w.loaded, (std::vector<std::string>{"Winter", "Main"}));
}

TEST(SeasonChangeTest, TheProgressIsSavedBeforeTheLoad) {
    test::SeasonWorld w;
    const std::string data = SavePaths::Data(w.game.world->application().dataFolder());
    ASSERT_FALSE(std::filesystem::exists(data));
    // No step follows the call, so the file must be written within LoadSeasonScene itself and not
    // by the load that runs later. The menu's path is used, which shows that saving does not
    // depend on a change.
    w.seasons().LoadSeasonScene(false);
    EXPECT_TRUE(std::filesystem::exists(data));
}

TEST(SeasonChangeTest, ASeasonSceneOutsideTheBuildListIsRefusedAndTheGameGoesOn) {
    test::SeasonWorld w;
    engine::LogCapture log;
    // Index 1 is winter's entry. The name is checked before anything is altered, so the season,
    // the full clock, the quest and levelLoaded must all come through untouched.
    w.seasons().seasonScenes[1] = "Glacier";
    w.FillClock();
    w.game.windows->levelLoaded = true;
    w.seasons().LoadSeasonScene(true);
    EXPECT_TRUE(test::Logged(log, "\"Glacier\" is not in the build list"));
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER) << "the season waits for a scene to go to";
    EXPECT_TRUE(w.seasons().CheckSeason());
    EXPECT_TRUE(w.ended.empty()) << "the quest goes on";
    EXPECT_TRUE(w.game.windows->levelLoaded);
    EXPECT_FALSE(w.game.world->scenes().loading());
    EXPECT_TRUE(w.game.hud->sceneObject().activeInTree()) << "the HUD stays usable";
}

// Unlike a name missing from the build list, a broken file is discovered only once the background
// load reads it. By then the season has already been swapped, so the manager has to put back the
// season, the full clock and levelLoaded.
TEST(SeasonChangeTest, ASeasonSceneThatFailsToLoadGivesTheSeasonBack) {
    test::SeasonWorld w;
    // The temporary stream closes at the end of this statement, so the broken file is on disk
    // before the load begins.
    std::ofstream(w.content.path() + "/scenes/Winter.scene.json") << "{ not a scene";
    engine::LogCapture log;
    w.FillClock();
    w.game.windows->levelLoaded = true;
    w.seasons().LoadSeasonScene(true);
    ASSERT_EQ(w.seasons().curSeason, Season::WINTER);
    w.FinishLoads();
    EXPECT_TRUE(w.loaded.empty());
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER);
    EXPECT_EQ(w.seasons().nextSeason, Season::WINTER);
    EXPECT_TRUE(w.seasons().CheckSeason()) << "the next sleep at home tries again";
    EXPECT_FALSE(w.seasons().isSeasonChanged);
    EXPECT_TRUE(w.game.windows->levelLoaded);
    EXPECT_TRUE(w.game.hud->sceneObject().activeInTree());
}

// The squirrel sleeps with the season's clock full; where it sleeps decides the change.
struct SleepCase {
    bool insideHouse;
    Pause pause;
    // True when the sleep should lead to winter and to its scene being loaded.
    bool changes;
};

TEST(SeasonChangeTest, OnlyWakingInAHomeChangesTheSeason) {
    // The second and third rows each differ from the first in one condition, so each proves that
    // its condition is needed: being inside a home, and a pause for sleep and not for death.
    const SleepCase cases[] = {
        {true, Pause::SLEEP, true},
        {false, Pause::SLEEP, false},
        {true, Pause::DIE, false},
    };
    for (const SleepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "inside " << c.insideHouse << " pause " << static_cast<int>(c.pause));
        test::SeasonWorld w;
        w.FillClock();
        w.game.player->insideHouse = c.insideHouse;
        w.game.player->sleeping = true;
        w.game.hud->BlockScreen(c.pause, false);
        w.game.world.StepSeconds(8);
        EXPECT_EQ(w.seasons().curSeason == Season::WINTER, c.changes);
        // After eight seconds the load may be finished or still running, and either one counts as
        // a change.
        EXPECT_EQ(!w.loaded.empty() || w.game.world->scenes().loading(), c.changes);
    }
}

TEST(SeasonChangeTest, NeverSleepingNeverChangesTheSeason) {
    test::SeasonWorld w;
    w.game.player->level = 20;
    // The timer is started by hand here, so the clock fills through its own task and not through
    // FillClock. Once full it has to stay full, without wrapping round or swapping the season.
    w.seasons().StartTask(w.seasons().SeasonTimer());
    w.game.world.Step(200, 30);  // 100 real minutes, the clock full long ago
    EXPECT_TRUE(w.seasons().CheckSeason());
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER);
    EXPECT_TRUE(w.loaded.empty());
}

TEST(SeasonSaveTest, TheRecordHoldsBothSeasonsAndTheClock) {
    test::SeasonWorld w;
    // 12.5 lies inside winter's 20 minutes, so the clamp leaves it alone and the record must come
    // back unchanged.
    w.seasons().LoadData(SeasonManager::SaveDataClass{Season::WINTER, Season::SUMMER, 12.5f});
    EXPECT_TRUE(w.seasons().haveData);
    const SeasonManager::SaveDataClass saved = w.seasons().SaveData();
    EXPECT_EQ(saved, (SeasonManager::SaveDataClass{Season::WINTER, Season::SUMMER, 12.5f}));
}

TEST(SeasonSaveTest, NoRecordLeavesTheDefaults) {
    test::SeasonWorld w;
    w.seasons().LoadData(std::nullopt);
    EXPECT_FALSE(w.seasons().haveData);
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER);
}

// One saved clock, the value it should be restored to, and whether a log line should tell of the
// correction.
struct ClampCase {
    Season season;
    float saved;
    float restored;
    bool logged;
};

TEST(SeasonSaveTest, ASavedClockOutsideTheSeasonIsClampedWithALogLine) {
    // The limits are 0 and the season's own length, so 999 in summer becomes 30 and 25 in winter
    // becomes 20. Both ends are valid: 20 in winter and 0 in summer pass without a log line. NaN
    // compares false with every number, so it needs its own row and must end as 0.
    const ClampCase cases[] = {
        {Season::SUMMER, 999, 30, true}, {Season::WINTER, 25, 20, true},
        {Season::SUMMER, -4, 0, true},   {Season::SUMMER, std::numeric_limits<float>::quiet_NaN(), 0, true},
        {Season::WINTER, 20, 20, false}, {Season::SUMMER, 0, 0, false},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved);
        test::SeasonWorld w;
        engine::LogCapture log;
        // The two seasons must differ, or the repair of a doubled season would come into play as
        // well.
        const Season other = c.season == Season::SUMMER ? Season::WINTER : Season::SUMMER;
        w.seasons().LoadData(SeasonManager::SaveDataClass{c.season, other, c.saved});
        EXPECT_FLOAT_EQ(w.seasons().curSeason_Cooldown_Mins, c.restored);
        EXPECT_EQ(test::Logged(log, "Season clock"), c.logged);
    }
}

TEST(SeasonSaveTest, ARecordWithTheSameSeasonTwiceStillMovesOn) {
    test::SeasonWorld w;
    // 20 minutes is a full winter, so the change is due at once. Without the repair of nextSeason,
    // winter would be followed by winter.
    w.seasons().LoadData(SeasonManager::SaveDataClass{Season::WINTER, Season::WINTER, 20});
    EXPECT_EQ(w.seasons().nextSeason, Season::SUMMER);
    w.seasons().LoadSeasonScene(true);
    EXPECT_EQ(w.seasons().curSeason, Season::SUMMER);
}

struct ShareCase {
    int level;
    bool hasPlayerSave;
    float clock;
};

// Of summer's 30 minutes, level 10 gets nothing, levels 11 to 14 get 0.3 (9), levels 15 to 19 get
// 0.4 (12) and level 20 upwards gets half (15). Without data.dat the clock starts at 0 whatever
// the level.
TEST(SeasonSaveTest, WithoutTheManagersFileAPlayerWithProgressStartsIntoTheSeason) {
    const ShareCase cases[] = {
        {10, true, 0},  {11, true, 9},  {12, true, 9},  {14, true, 9},  {15, true, 12}, {19, true, 12},
        {20, true, 15}, {40, true, 15}, {10, false, 0}, {12, false, 0}, {15, false, 0}, {20, false, 0},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " data.dat " << c.hasPlayerSave);
        test::SeasonWorld w;
        // The file holds a single letter, so its presence is what counts here and not its
        // contents.
        if (c.hasPlayerSave) std::ofstream(SavePaths::Data(w.game.world->application().dataFolder())) << "x";
        w.game.player->dataLoadComplete = false;
        w.seasons().LoadDataFail();
        // Set after LoadDataFail on purpose: the level may be read only once the player's data is
        // complete, so the share must follow this value.
        w.game.player->level = c.level;
        w.game.world.Step(3);
        EXPECT_EQ(w.seasons().curSeason_Cooldown_Mins, 0) << "waits for the player's data";
        w.game.player->dataLoadComplete = true;
        w.game.world.Step(2);
        EXPECT_FLOAT_EQ(w.seasons().curSeason_Cooldown_Mins, c.clock);
    }
}

TEST(SeasonSaveTest, TheShareIsOfTheCurrentSeasonsLength) {
    test::SeasonWorld w;
    std::ofstream(SavePaths::Data(w.game.world->application().dataFolder())) << "x";
    w.seasons().curSeason = Season::WINTER;
    w.game.player->level = 12;
    w.game.player->dataLoadComplete = true;
    w.seasons().LoadDataFail();
    w.game.world.Step(2);
    // Level 12 earns the same 0.3 as in summer, here of winter's 20 minutes: 0.3 * 20 = 6.
    EXPECT_FLOAT_EQ(w.seasons().curSeason_Cooldown_Mins, 6);
    EXPECT_FALSE(w.displays.empty()) << "the menu shows the new clock";
}

}  // namespace
