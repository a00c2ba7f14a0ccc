/*
 * Runs creatures in a CreatureTestWorld and checks two limits on their activity: a sleeping player
 * halts patrol, attack and the death countdown, and path requests are spread over frames. The
 * sleep tests first let the creature grow in and show the behaviour at work, then set the player's
 * sleeping flag and compare positions, health or state after a long wait. The path test samples
 * each agent before and after every step to count answers and waiting times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/creatures/CreatureTestWorld.h"

namespace creatures_test {
namespace {

const Vector3 kHome{40, 0, 80};

float Moved(const Vector3& a, const Vector3& b) { return engine::Distance(a, b); }

TEST(CreatureSleepTest, SleepingPlayerFreezesThePatrol) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIMouse", kHome, {}, {{30, 0, 80}, {42, 0, 80}}, {false, false});
    game.GrowIn(ai);
    game.world.StepSeconds(1.5);
    game.player->sleeping = true;
    game.world.StepSeconds(0.5);  // braking
    const Vector3 frozen = CreatureTestWorld::Pos(ai);
    const int wayPoint = ai.curWayPoint();
    game.world.StepSeconds(20);
    EXPECT_LT(Moved(CreatureTestWorld::Pos(ai), frozen), 0.01f);
    EXPECT_EQ(ai.curWayPoint(), wayPoint);

    game.player->sleeping = false;
    game.world.StepSeconds(3);
    EXPECT_GT(Moved(CreatureTestWorld::Pos(ai), frozen), 1) << "walks on after the sleep";
}

TEST(CreatureSleepTest, SleepingPlayerIsNeitherChasedNorBitten) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIWolf", kHome, {{"attackInterval", 0.5}});
    game.GrowIn(ai);
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(2, 0, 0));
    // The wolf has to bite once while the player is awake; otherwise unchanged health during the
    // sleep would prove nothing. A negative result from RunUntil means the five seconds ran out.
    ASSERT_GE(game.RunUntil([&] { return game.player->curHealth < game.player->maxHealth; }, 5), 0);
    game.player->sleeping = true;
    const int health = game.player->curHealth;
    // The player is moved 10 units away, so a wolf whose routine still ran would have a reason to
    // leave ATTACK and give chase.
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(10, 0, 0));
    game.world.StepSeconds(15);
    EXPECT_EQ(game.player->curHealth, health);
    EXPECT_EQ(ai.state(), State::ATTACK) << "no routine stepped";
}

TEST(CreatureSleepTest, SleepingPlayerFreezesTheDeathCountdown) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIBadger", kHome, {{"dieInterval", 3}});
    game.GrowIn(ai);
    game.world.StepSeconds(0.5);
    ai.Damage(ai.maxHealth);
    const float lying = CreatureTestWorld::Pos(ai).y;
    game.world.StepSeconds(1.2);
    game.player->sleeping = true;
    game.world.StepSeconds(30);
    EXPECT_EQ(ai.state(), State::DIE);
    EXPECT_FLOAT_EQ(CreatureTestWorld::Pos(ai).y, lying);

    game.player->sleeping = false;
    const double sinking = game.RunUntil([&] { return CreatureTestWorld::Pos(ai).y < lying - 0.01f; }, 5);
    // With a dieInterval of 3 and 1.2 seconds used before the sleep, 1.8 remain. The bound of 1.75
    // leaves a little room for frame steps, while counting the 30 slept seconds would start the
    // sinking at once.
    EXPECT_GT(sinking, 1.75) << "the seconds slept did not count: 1.2 before, 1.8 or more after";
    EXPECT_LT(sinking, 3.1);
}

// A hundred creatures wanting paths in the same frame: each frame answers at most the
// navigation's budget, the rest wait for the next frames, and every one is answered.
TEST(CreaturePathBudgetTest, ManyRequestsInOneFrameStayWithinTheBudget) {
    CreatureTestWorld game;
    game.navigation().SetMaxPathRequestsPerFrame(16);
    std::vector<AIScript*> herd;
    for (int i = 0; i < 100; ++i) {
        // Lays the herd out on a 10 by 10 grid with 4 units between neighbours: i = 37 gives
        // column 7 and row 3, so x = 48 and z = 72.
        const Vector3 at(20 + static_cast<float>(i % 10) * 4, 0, 60 + static_cast<float>(i / 10) * 4);
        herd.push_back(&game.Spawn("AIMouse", at, {}, {at, at + Vector3(2, 0, 2)}, {false, false}));
    }
    std::size_t most = 0, total = 0;
    int longestWait = 0;
    std::vector<int> waited(herd.size(), 0);
    for (int frame = 0; frame < 5 * 60; ++frame) {
        std::vector<bool> before;
        for (AIScript* ai : herd) before.push_back(ai->agent()->awaitingPath());
        game.world.Step();
        std::size_t answered = 0;
        for (std::size_t i = 0; i < herd.size(); ++i) {
            const bool pending = herd[i]->agent()->awaitingPath();
            // An answer is counted when an agent was waiting before the step and no longer is
            // after it. A request both made and answered within one step is not seen here.
            answered += before[i] && !pending;
            waited[i] = pending ? waited[i] + 1 : 0;
            longestWait = std::max(longestWait, waited[i]);
        }
        most = std::max(most, answered);
        total += answered;
    }
    EXPECT_LE(most, 16u);
    EXPECT_EQ(most, 16u) << "the budget was used up in some frame";
    EXPECT_GE(total, 100u);
    // Integer division gives 6 + 2 = 8 frames. A hundred requests at 16 per frame need 7, so one
    // frame is to spare.
    EXPECT_LE(longestWait, 100 / 16 + 2);
    for (AIScript* ai : herd) EXPECT_EQ(ai->state(), State::WALKING);
}

}  // namespace
}  // namespace creatures_test
