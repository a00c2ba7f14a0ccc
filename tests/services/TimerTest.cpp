/*
 * Checks the countdown timer by feeding it ticks by hand, so no real time passes. The cases cover
 * start states, restarting, pausing, clamping at both ends, rounding and a zero interval.
 */
#include <gtest/gtest.h>

#include "game/core/Tolvar/Timer.h"

namespace {

using Tolvar::Timer;

TEST(Timer, CreatedExpiredReportsExpiredAndAgainAfterAFullRestartedInterval) {
    Timer t(30, Timer::StartState::Expired);
    EXPECT_TRUE(t.Expired());
    t.Restart();
    EXPECT_FALSE(t.Expired());
    // 1450 ticks of 0.02 make 29 of the 30 seconds; the 51 below add 1.02, a spare tick beyond the
    // full interval.
    for (int i = 0; i < 29 * 50; ++i) t.Tick(0.02f);
    EXPECT_FALSE(t.Expired());
    for (int i = 0; i < 51; ++i) t.Tick(0.02f);
    EXPECT_TRUE(t.Expired());
    EXPECT_EQ(t.TimeLeft(), 0);
}

TEST(Timer, TheFirstTickOnlyEndsTheFirstPass) {
    Timer full(10, Timer::StartState::Full);
    EXPECT_FALSE(full.Expired());
    full.Tick(4);
    EXPECT_EQ(full.TimeLeft(), 10);
    // The first 4 seconds were not counted, so this tick leaves 10 - 4 = 6, and 4/10 has passed.
    full.Tick(4);
    EXPECT_EQ(full.TimeLeft(), 6);
    EXPECT_FLOAT_EQ(full.TimePassedNormalized(), 0.4f);
}

TEST(Timer, PausedTimersStandStillAndLeftoversClamp) {
    Timer t(5, 3.0f);
    t.Pause();
    t.Tick(1);
    EXPECT_EQ(t.TimeLeft(), 3);
    t.Resume();
    t.Tick(10);
    EXPECT_EQ(t.TimeLeft(), 0);
    t.Restart(8, 20);  // time passed beyond the interval counts as all of it
    EXPECT_EQ(t.TimeLeft(), 0);
    t.Restart(8, -2);
    EXPECT_EQ(t.TimeLeft(), 8);
}

TEST(Timer, ANearZeroRemainderCountsAsExpired) {
    Timer t(1, Timer::StartState::Full);
    // Uses up the uncounted first tick, so all ten below count.
    t.Tick(0);
    for (int i = 0; i < 10; ++i) t.Tick(0.1f);  // leaves a rounding remainder, or exactly 0
    EXPECT_TRUE(t.Expired());
}

TEST(Timer, NormalisedValuesOfAnEmptyInterval) {
    Timer t(0, Timer::StartState::Full);
    EXPECT_EQ(t.TimeLeftNormalized(), 0);
    EXPECT_EQ(t.TimePassedNormalized(), 1);
}

}  // namespace
