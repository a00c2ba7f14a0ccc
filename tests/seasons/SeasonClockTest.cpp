/*
 * Measures the season clock against real time. The timed tests set the level, start SeasonTimer as
 * a task of the season manager and step the world in 30 s frames, then read the clock in its own
 * minutes. Level and season set how fast those minutes pass, while a hidden HUD stops them and the
 * game's time scale does not touch them.
 */
#include <gtest/gtest.h>

#include "tests/seasons/SeasonWorld.h"

namespace {

using Season = SeasonManager::Season;
constexpr double kTick = 30;  // seconds of real time between clock steps

struct ClockCase {
    int level;
    Season season;
    double fullAfterMinutes;  // real minutes until the season's clock is full
};

// Steps the world in 30 s frames of real time until the clock is full; the real minutes.
double MinutesUntilFull(test::SeasonWorld& w) {
    int ticks = 0;
    // The limit of 2000 steps is 1000 real minutes, above the longest case of 600, so a stalled
    // clock fails the test instead of hanging it.
    while (!w.seasons().CheckSeason() && ticks < 2000) {
        w.game.world.Step(1, kTick);
        ++ticks;
    }
    return ticks * kTick / 60;
}

TEST(SeasonClockTest, TheLevelSetsHowManyRealMinutesASeasonLasts) {
    // Level 1 stretches summer's 30 minutes to 600, a twentieth of normal speed, and runs winter's
    // 20 minutes 2.9 times as fast. From level 20 on both pass at normal speed.
    const ClockCase cases[] = {
        {1, Season::SUMMER, 600},      {10, Season::SUMMER, 60}, {20, Season::SUMMER, 30}, {25, Season::SUMMER, 30},
        {1, Season::WINTER, 20 / 2.9}, {10, Season::WINTER, 10}, {20, Season::WINTER, 20}, {25, Season::WINTER, 20},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " season " << static_cast<int>(c.season));
        test::SeasonWorld w;
        w.game.player->level = c.level;
        w.seasons().curSeason = c.season;
        w.seasons().nextSeason = c.season == Season::SUMMER ? Season::WINTER : Season::SUMMER;
        w.seasons().StartTask(w.seasons().SeasonTimer());
        const double minutes = MinutesUntilFull(w);
        // The clock moves in 30 s steps: it is full on the first step at or past the length.
        EXPECT_GE(minutes + 1e-6, c.fullAfterMinutes);
        // Half a minute is one step. At level 1 winter needs about 6.9 minutes, so the clock fills
        // on step 14, at 7.0.
        EXPECT_LT(minutes, c.fullAfterMinutes + 0.5);
        EXPECT_FLOAT_EQ(w.seasons().curSeason_Cooldown_Mins, w.seasons().CurrentSeasonLength())
            << "never past the season's length";
    }
}

TEST(SeasonClockTest, WithoutABorderLevelBothSeasonsRunAtNormalSpeed) {
    test::SeasonWorld w;
    w.seasons().multiplierLevelBorder = 0;
    EXPECT_EQ(w.seasons().MultiplierFor(Season::SUMMER, 1), 1);
    EXPECT_EQ(w.seasons().MultiplierFor(Season::WINTER, 1), 1);
}

TEST(SeasonClockTest, TheClockStandsStillWhileTheHudIsNotShown) {
    test::SeasonWorld w;
    w.game.player->level = 20;
    w.seasons().StartTask(w.seasons().SeasonTimer());
    w.game.hud->sceneObject().Activate(false);
    w.game.world.Step(20, kTick);
    EXPECT_EQ(w.seasons().curSeason_Cooldown_Mins, 0);
    w.game.hud->sceneObject().Activate(true);
    // Four steps are two minutes; the ten minutes spent hidden are not made up.
    w.game.world.Step(4, kTick);
    EXPECT_FLOAT_EQ(w.seasons().curSeason_Cooldown_Mins, 2);
}

TEST(SeasonClockTest, TheClockCountsRealTimeNotGameTime) {
    test::SeasonWorld w;
    w.game.player->level = 20;
    w.seasons().StartTask(w.seasons().SeasonTimer());
    w.game.world->time().SetTimeScale(0);
    w.game.world.Step(4, kTick);
    EXPECT_FLOAT_EQ(w.seasons().curSeason_Cooldown_Mins, 2);
}

TEST(SeasonClockTest, TheMenusDisplayIsRefreshedAtStartAndOnEveryStep) {
    test::SeasonWorld w;
    w.game.player->level = 20;
    w.seasons().StartTask(w.seasons().SeasonTimer());
    // The refresh at the start comes with false: the icons change only with the season.
    ASSERT_EQ(w.displays, std::vector<bool>{false});
    w.game.world.Step(2, kTick);
    EXPECT_EQ(w.displays, (std::vector<bool>{false, false, false}));
}

}  // namespace
