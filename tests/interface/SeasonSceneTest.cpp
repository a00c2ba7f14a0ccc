/*
 * Checks which season scene gets loaded and what the season change leaves behind in the manager,
 * the preferences and the achievements. For each table row a fresh world is built, the season
 * fields are set by hand, and LoadSeasonScene is called once. The manager's fields are compared
 * right after that call, while the scene load is still pending; FinishSceneLoad then completes it
 * and reports the scenes loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "tests/interface/HudTestWorld.h"

namespace interface_test {
namespace {

// One row of the table: the season, whether a change is asked for and whether its time is up go
// in; the last three fields are what must come out.
struct SeasonCase {
    const char* what;
    Season season;
    bool tryNextSeason;
    bool timeUp;
    Season seasonAfter;
    bool changed;
    const char* sceneLoaded;
};

TEST(SeasonSceneTest, LoadsTheCurrentSeasonAfterSwappingWhenItsTimeIsUp) {
    // A change needs both conditions. The last row has its time up but does not ask for the next
    // season, so the season stays and its clock keeps the full length.
    const SeasonCase cases[] = {
        {"summer ends", Season::SUMMER, true, true, Season::WINTER, true, HudTestWorld::kWinterScene},
        {"winter ends", Season::WINTER, true, true, Season::SUMMER, true, HudTestWorld::kSummerScene},
        {"summer goes on", Season::SUMMER, true, false, Season::SUMMER, false, HudTestWorld::kSummerScene},
        {"winter goes on", Season::WINTER, true, false, Season::WINTER, false, HudTestWorld::kWinterScene},
        {"reload without a change", Season::SUMMER, false, true, Season::SUMMER, false, HudTestWorld::kSummerScene},
    };
    for (const SeasonCase& c : cases) {
        HudTestWorld game;
        game.KeepThroughSceneLoads();
        SeasonManager& seasons = *game.seasons;
        seasons.curSeason = c.season;
        seasons.nextSeason = c.season == Season::SUMMER ? Season::WINTER : Season::SUMMER;
        // With the time up, the clock stands exactly at the season's length, so reaching the limit
        // must already count as over. Otherwise it stands at 4, which is not zero, so a wrong
        // reset would be noticed.
        const float clock = c.timeUp ? seasons.CurrentSeasonLength() : 4;
        seasons.curSeason_Cooldown_Mins = clock;
        seasons.isSeasonChanged = !c.changed;  // left over from the last load
        // Starts as true so that the false expected below can only come from the call.
        game.windows->levelLoaded = true;

        seasons.LoadSeasonScene(c.tryNextSeason);

        EXPECT_EQ(seasons.curSeason, c.seasonAfter) << c.what;
        EXPECT_NE(seasons.nextSeason, seasons.curSeason) << c.what;
        EXPECT_EQ(seasons.isSeasonChanged, c.changed) << c.what;
        EXPECT_FLOAT_EQ(seasons.curSeason_Cooldown_Mins, c.changed ? 0 : clock) << c.what;
        EXPECT_FALSE(game.windows->levelLoaded) << c.what;
        EXPECT_TRUE(PlayerSaveFiles().HasSave(game.world->application().dataFolder())) << c.what;
        EXPECT_EQ(game.FinishSceneLoad(), std::vector<std::string>{c.sceneLoaded}) << c.what;
    }
}

TEST(SeasonSceneTest, EnteringWinterSetsTheAdviceAndLeavingItRaisesTheAchievement) {
    struct Case {
        const char* what;
        Season season;
        bool timeUp;
        bool advice;
        bool achievement;
    };
    const Case cases[] = {
        {"into winter", Season::SUMMER, true, true, false},
        {"out of winter", Season::WINTER, true, false, true},
        {"winter goes on", Season::WINTER, false, false, false},
    };
    for (const Case& c : cases) {
        HudTestWorld game;
        game.KeepThroughSceneLoads();
        SeasonManager& seasons = *game.seasons;
        seasons.curSeason = c.season;
        seasons.nextSeason = c.season == Season::SUMMER ? Season::WINTER : Season::SUMMER;
        seasons.curSeason_Cooldown_Mins = c.timeUp ? seasons.CurrentSeasonLength() : 0;
        engine::Preferences& prefs = game.world->application().prefs();

        seasons.LoadSeasonScene(true);

        EXPECT_EQ(prefs.HasKey("curAdvice"), c.advice) << c.what;
        if (c.advice) {
            // The value is read only in the row that expects the key; in the other rows the key
            // must not exist at all, which a new world per row makes possible to check.
            EXPECT_EQ(prefs.GetInt("curAdvice"), 2) << c.what;
        }
        // Counts exactly one event, so an achievement raised twice in the same change fails just
        // like a missing one.
        const bool raised =
            std::count(game.achievements.begin(), game.achievements.end(), AchievementsEvent::WINTER_PASSED) == 1;
        EXPECT_EQ(raised, c.achievement) << c.what;
        game.FinishSceneLoad();
    }
}

}  // namespace
}  // namespace interface_test
