/*
 * Checks the doors through which health, hunger, sleep and warmth are changed. The first three
 * behave alike, so a table of accessors lets the same tests run over each of them; warmth is a
 * float with fields of its own and has a separate test. Values are first written straight into the
 * fields, then changed through a door, and the result, the returned change and the notices are
 * compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/player/PlayerManager.h"
#include "tests/support/TestWorld.h"

namespace {

// One need as its door sees it: the value, its maximum, the door and its notification.
struct Need {
    std::string name;
    // Value and maximum come back as references, so a test can put any starting state in place
    // without clamping or a notice.
    std::function<int&(PlayerManager&)> value;
    std::function<int&(PlayerManager&)> max;
    // Returns the change really made, which can be smaller than the one asked for or even have the
    // other sign.
    std::function<int(PlayerManager&, int)> add;
    std::function<void(PlayerManager&, int)> set;
    std::function<Notification<>&(PlayerManager&)> changed;
};

// The lambdas spell out their reference return types; without them they would return copies, and
// writes through the table would not reach the player.
std::vector<Need> Needs() {
    return {
        {"health", [](PlayerManager& p) -> int& { return p.curHealth; },
         [](PlayerManager& p) -> int& { return p.maxHealth; }, [](PlayerManager& p, int d) { return p.AddHealth(d); },
         [](PlayerManager& p, int v) { p.SetHealth(v); },
         [](PlayerManager& p) -> Notification<>& { return p.HealthChanged; }},
        {"hunger", [](PlayerManager& p) -> int& { return p.curHungry; },
         [](PlayerManager& p) -> int& { return p.maxHungry; }, [](PlayerManager& p, int d) { return p.AddHunger(d); },
         [](PlayerManager& p, int v) { p.SetHunger(v); },
         [](PlayerManager& p) -> Notification<>& { return p.HungerChanged; }},
        {"sleep", [](PlayerManager& p) -> int& { return p.curSleep; },
         [](PlayerManager& p) -> int& { return p.maxSleep; }, [](PlayerManager& p, int d) { return p.AddSleep(d); },
         [](PlayerManager& p, int v) { p.SetSleep(v); },
         [](PlayerManager& p) -> Notification<>& { return p.SleepChanged; }},
    };
}

struct NeedsTest : ::testing::Test {
    test::TestWorld world;
    // A plain world with just this component is enough, as the doors need no other manager. The
    // world must be declared first because this line uses it.
    PlayerManager& player = world->CreateObject("PlayerManager").Attach<PlayerManager>();
};

TEST_F(NeedsTest, EachDoorKeepsItsNeedWithinZeroAndItsMaximumAndReturnsTheChangeMade) {
    struct Case {
        int start, max, delta, expected;
    };
    // In the negative maximum row a gain of 30 takes 10 down to 0 and returns -10. The smallest
    // int is written as a subtraction because its digits alone do not fit an int.
    const Case cases[] = {
        {50, 100, 30, 80},                                        // inside the range
        {90, 100, 30, 100},                                       // stops at the maximum
        {10, 100, -30, 0},                                        // stops at zero
        {10, -5, 30, 0},                                          // a negative maximum counts as zero
        {0, 100, 2147483647, 100}, {5, 100, -2147483647 - 1, 0},  // no overflow on the way
    };
    for (const Need& need : Needs()) {
        for (const Case& c : cases) {
            need.max(player) = c.max;
            need.value(player) = c.start;
            const int change = need.add(player, c.delta);
            EXPECT_EQ(need.value(player), c.expected) << need.name << " from " << c.start << " by " << c.delta;
            EXPECT_EQ(change, c.expected - c.start) << need.name;
        }
    }
}

TEST_F(NeedsTest, SettingANeedClampsItTheSameWayAndTellsItsListenersEachTime) {
    for (const Need& need : Needs()) {
        need.max(player) = 100;
        std::vector<int> heard;
        // Reading the value inside the listener proves that the clamped number is stored before
        // anyone is told.
        Connection listening = need.changed(player).Connect([&] { heard.push_back(need.value(player)); });
        need.set(player, 140);
        need.set(player, -3);
        need.add(player, 25);
        EXPECT_EQ(heard, (std::vector<int>{100, 0, 25})) << need.name;
    }
}

TEST_F(NeedsTest, TheWarmthStaysWithinZeroAndItsMaximumAndIsAnnounced) {
    player.freezeStats.maxFreeze = 1000;
    player.freezeStats.curFreeze = 990;
    int heard = 0;
    Connection listening = player.FreezeChanged.Connect([&] { ++heard; });

    // From 990 there is room for 10 of the 25, and the return value says so.
    EXPECT_FLOAT_EQ(player.AddFreeze(25), 10);
    EXPECT_FLOAT_EQ(player.freezeStats.curFreeze, 1000);
    player.SetFreeze(-1);
    EXPECT_FLOAT_EQ(player.freezeStats.curFreeze, 0);
    player.freezeStats.maxFreeze = -4;
    player.SetFreeze(12);
    EXPECT_FLOAT_EQ(player.freezeStats.curFreeze, 0);
    // Two sets and one add make three notices. The direct write to maxFreeze makes none, and the
    // last set counts although the warmth stays at 0.
    EXPECT_EQ(heard, 3);
}

}  // namespace
