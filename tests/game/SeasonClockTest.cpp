/*
 * Runs the season clock on simulated time and checks how far it gets. The fixture builds the
 * managers the clock depends on and enters them in the Managers registry; the tests then set a
 * level, start SeasonTimer as a task and step the world by 30-second ticks. At normal speed a tick
 * adds 0.5 minutes, which season and level scale.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/world/SeasonManager.h"
#include "tests/support/TestWorld.h"

namespace {

struct SeasonClockTest : ::testing::Test {
    void SetUp() override {
        auto& hud = world->CreateObject("HUD");
        auto& windows = world->CreateObject("WindowManager").Attach<WindowManager>();
        windows.windowGameObject = &hud;
        Managers::Of(world.world()).windowManager = &windows;
        Managers::Of(world.world()).playerManager = &world->CreateObject("PlayerManager").Attach<PlayerManager>();
        season = &world->CreateObject("SeasonManager").Attach<SeasonManager>();
        Managers::Of(world.world()).seasonManager = season;
    }

    // Runs the clock for `ticks` periods of 30 s of real time.
    void Run(int ticks) { world.StepSeconds(30.0 * ticks, 0.5); }

    test::TestWorld world;
    SeasonManager* season = nullptr;
};

TEST_F(SeasonClockTest, ClockSpeedFollowsSeasonAndLevel) {
    struct Case {
        SeasonManager::Season season;
        int level;
        float expectedPerTick;
    };
    // The factor runs linearly over 20 levels, from 0 to 1 in summer and from 3 to 1 in winter.
    // Level 1 is 0.05 of the way: summer gains 0.025 minutes a tick, winter 1.45. Beyond level 20
    // the factor stays at 1.
    const Case cases[] = {
        {SeasonManager::Season::SUMMER, 1, 0.5f * 0.05f},  // level 1 of 20
        {SeasonManager::Season::SUMMER, 20, 0.5f},         // normal speed from level 20
        {SeasonManager::Season::SUMMER, 40, 0.5f},         // clamped
        {SeasonManager::Season::WINTER, 1, 0.5f * 2.9f},   // 3 + (1 - 3) * 0.05
        {SeasonManager::Season::WINTER, 0, 0.5f * 3.0f},  {SeasonManager::Season::WINTER, 20, 0.5f},
    };
    for (const auto& c : cases) {
        season->curSeason = c.season;
        season->curSeason_Cooldown_Mins = 0;
        Managers::Of(world.world()).playerManager->level = c.level;
        auto task = season->StartTask(season->SeasonTimer());
        Run(2);
        EXPECT_NEAR(season->curSeason_Cooldown_Mins, 2 * c.expectedPerTick, 1e-4)
            << "season " << static_cast<int>(c.season) << " level " << c.level;
        // A timer left running would advance the same clock alongside the next case's timer.
        task.Stop();
    }
}

TEST_F(SeasonClockTest, ClockHoldsWhileTheHudIsHiddenAndStopsAtTheSeasonLength) {
    Managers::Of(world.world()).playerManager->level = 20;
    season->StartTask(season->SeasonTimer());
    Managers::Of(world.world()).windowManager->windowGameObject->Activate(false);
    Run(4);
    EXPECT_FLOAT_EQ(season->curSeason_Cooldown_Mins, 0);
    Managers::Of(world.world()).windowManager->windowGameObject->Activate(true);
    // One tick at level 20 would reach 30.3, so the first of the three has to be cut to 30 and the
    // others must add nothing.
    season->curSeason_Cooldown_Mins = 29.8f;
    Run(3);
    EXPECT_FLOAT_EQ(season->curSeason_Cooldown_Mins, 30);
    EXPECT_TRUE(season->CheckSeason());
}

TEST_F(SeasonClockTest, RealTimeDrivesTheClockEvenWhenTheGameIsPaused) {
    Managers::Of(world.world()).playerManager->level = 20;
    season->StartTask(season->SeasonTimer());
    // A scale of 0 freezes scaled time; a timer waiting on that would never tick, and the clock
    // would stay at 0.
    world->time().SetTimeScale(0);
    Run(1);
    EXPECT_FLOAT_EQ(season->curSeason_Cooldown_Mins, 0.5f);
}

}  // namespace
