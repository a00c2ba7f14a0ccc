/*
 * Tests how creatures notice, chase, bite and give up on the player, on and off a navigation mesh.
 * A typical test spawns a creature, lets it grow in, places the player at a chosen offset and runs
 * the world until the state changes or time runs out. A full chase goes from WALKING to PURSUIT to
 * ATTACK and back to WALKING, with posSaved marking where it began. Further tests follow the
 * animator's states and the squirrel's own attack.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/creatures/CreatureTestWorld.h"

namespace creatures_test {
namespace {

const Vector3 kHome{40, 0, 80};

// PURSUIT and ATTACK count alike, because a creature close to the player may already have moved on
// to biting by the time a test looks.
bool Engaged(const AIScript& ai) { return ai.state() == State::PURSUIT || ai.state() == State::ATTACK; }

// A squirrel kind made aggressive keeps the class's default ranges (25 on, 45 off).
AIScript& Aggressive(CreatureTestWorld& game) {
    AIScript& ai = game.Spawn("AISquirrel", kHome, {{"aggressive", true}});
    game.GrowIn(ai);
    return ai;
}

struct RangeCase {
    float distance;
    bool chases;
};

class AggressionRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AggressionRangeTest, ChasesWithinTheRangeOnly) {
    CreatureTestWorld game;
    AIScript& ai = Aggressive(game);
    const Vector3 at = CreatureTestWorld::Pos(ai);
    game.PutPlayer(at + Vector3(GetParam().distance, 0, 0));
    // Checks the set-up itself: at most 25 in the chasing case, where float rounding must not push
    // the player outside, and at most 25.02 in the case placed at 25.01.
    ASSERT_LE(engine::Distance(at, game.PlayerAt()), 25.0f + (GetParam().chases ? 0 : 0.02f));
    game.world.StepSeconds(2.5);
    EXPECT_EQ(Engaged(ai), GetParam().chases);
    EXPECT_EQ(game.aggroAlerts, GetParam().chases ? 1 : 0) << "the HUD's warning";
    EXPECT_EQ(ai.aggressionEnable, GetParam().chases);
}

INSTANTIATE_TEST_SUITE_P(Boundary, AggressionRangeTest,
                         ::testing::Values(RangeCase{25.0f, true}, RangeCase{25.01f, false}));

TEST(CreatureChaseTest, PeacefulSkinStopsAggression) {
    CreatureTestWorld game;
    AIScript& ai = Aggressive(game);
    game.player->beastAggressionEnabled = false;
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(5, 0, 0));
    game.world.StepSeconds(3);
    EXPECT_EQ(ai.state(), State::WALKING);
}

TEST(CreatureChaseTest, GivesUpBeyondTheOffRangeAndThenIgnoresThePlayer) {
    CreatureTestWorld game;
    AIScript& ai = Aggressive(game);
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(20, 0, 0));
    // RunUntil gives the seconds it took until the condition held. The tests read a negative
    // result as a timeout, hence the comparison with 0.
    ASSERT_GE(game.RunUntil([&] { return Engaged(ai); }, 2), 0);
    // The off range counts from here and not from where the creature is now, so both placements
    // below use this one origin: 45 keeps the chase, 46 ends it.
    const Vector3 start = ai.posSaved();

    game.PutPlayer(start + Vector3(45, 0, 0));
    game.world.StepSeconds(1);
    EXPECT_TRUE(Engaged(ai)) << "45 units from the chase's start is still within reach";

    game.PutPlayer(start + Vector3(46, 0, 0));
    ASSERT_GE(game.RunUntil([&] { return ai.state() == State::WALKING; }, 0.5), 0);
    EXPECT_TRUE(ai.aggressionPause);
    EXPECT_FALSE(ai.aggressionEnable);

    // At 8 units the player is well within the 25 at which a chase starts, so the wait measured
    // here comes from the pause.
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(8, 0, 0));
    const double again = game.RunUntil([&] { return Engaged(ai); }, 20);
    EXPECT_GT(again, 11) << "ignored for about aggressionOnInterval";
    EXPECT_LT(again, 14.5);
}

TEST(CreatureChaseTest, HitNonAggressiveCreatureFightsBackThenCalmsAndHeals) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AISquirrel", kHome);
    game.GrowIn(ai);
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(6, 0, 0));
    game.world.StepSeconds(3);
    ASSERT_EQ(ai.state(), State::WALKING) << "not aggressive";

    ai.Damage(10);
    EXPECT_EQ(ai.state(), State::PURSUIT);
    EXPECT_EQ(ai.curHealth, ai.maxHealth - 10);
    EXPECT_TRUE(ai.aggressionEnable);

    const int before = game.player->curHealth;
    ASSERT_GE(game.RunUntil([&] { return game.player->curHealth < before; }, 6), 0) << "it bites";
    EXPECT_EQ(ai.state(), State::ATTACK);
    EXPECT_EQ((before - game.player->curHealth) % ai.attackDamage, 0);
    const int k = static_cast<int>(AIid::SQUIRREL);
    // Which of the two bite sounds plays is left open, so their counts are added: one bite, one
    // play.
    EXPECT_EQ(game.Plays(7 + 3 * k) + game.Plays(8 + 3 * k), 1u);

    // 50 units from the chase's start is more than the 45 of the off range, which ends the chase
    // and brings the heal.
    game.PutPlayer(ai.posSaved() + Vector3(0, 0, 50));
    ASSERT_GE(game.RunUntil([&] { return ai.state() == State::WALKING; }, 1), 0);
    EXPECT_EQ(ai.curHealth, ai.maxHealth) << "healed fully on calming down";
    EXPECT_FALSE(ai.aggressionEnable);
}

TEST(CreatureChaseTest, PlayerOnATreeIsWaitedForBelowThenGivenUp) {
    CreatureTestWorld game;
    AIScript& ai = Aggressive(game);
    // The player is 12 units aside and 6 up, about 13.4 away: near enough to be chased, too high
    // to be bitten from the ground.
    const Vector3 trunk = CreatureTestWorld::Pos(ai) + Vector3(12, 6, 0);
    game.PutPlayer(trunk);
    ASSERT_GE(game.RunUntil([&] { return Engaged(ai); }, 2), 0);

    bool stayedOnMesh = true;
    engine::Animator& animator = *ai.FindComponent<engine::Animator>();
    const double below = game.RunUntil(
        [&] {
            // The 3.1 units leave room for stopping short of the trunk, and the idle flag tells
            // standing there from running past.
            return CreatureTestWorld::Horizontal(CreatureTestWorld::Pos(ai), trunk) < 3.1f && animator.GetFlag("idle");
        },
        6, [&] { stayedOnMesh = stayedOnMesh && game.OnMesh(ai); });
    ASSERT_GE(below, 0) << "runs to the mesh point below the player and stands";
    EXPECT_EQ(ai.state(), State::PURSUIT);

    // The time starts anew here, with the creature already standing, so the window of 4 to 6.5 s
    // measures the wait and not the run.
    const double givenUp = game.RunUntil([&] { return ai.state() == State::WALKING; }, 10,
                                         [&] { stayedOnMesh = stayedOnMesh && game.OnMesh(ai); });
    EXPECT_GT(givenUp, 4) << "after about aggressionOffInterval of standing";
    EXPECT_LT(givenUp, 6.5);
    EXPECT_TRUE(stayedOnMesh);
    EXPECT_EQ(game.player->curHealth, game.player->maxHealth) << "never in reach of a bite";
}

// No mesh near the player: the path request fails, nothing below the player has mesh within a
// unit, the creature stands and gives up without stalling the frame loop.
TEST(CreatureChaseTest, FailedPathRequestsEndInGivingUp) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AISquirrel", {3, 0, 80}, {{"aggressive", true}});
    game.GrowIn(ai);
    // The creature at x = 3 and the player at x = -15 are 18 apart, close enough to start the
    // chase although no path leads there.
    game.PutPlayer({-15, 0, 80});
    ASSERT_GE(game.RunUntil([&] { return Engaged(ai); }, 2), 0);
    bool stayedOnMesh = true;
    const double givenUp = game.RunUntil([&] { return ai.state() == State::WALKING; }, 8,
                                         [&] { stayedOnMesh = stayedOnMesh && game.OnMesh(ai); });
    EXPECT_GT(givenUp, 4);
    EXPECT_LT(givenUp, 6.5);
    EXPECT_TRUE(stayedOnMesh);
}

TEST(CreatureChaseTest, ChasingCreatureStaysOnTheMeshAndStopsShortOfThePlayer) {
    CreatureTestWorld game;
    AIScript& ai = Aggressive(game);
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(18, 0, 10));
    bool stayedOnMesh = true;
    ASSERT_GE(game.RunUntil([&] { return ai.state() == State::ATTACK; }, 8,
                            [&] { stayedOnMesh = stayedOnMesh && game.OnMesh(ai); }),
              0);
    EXPECT_TRUE(stayedOnMesh);
    EXPECT_LE(engine::Distance(CreatureTestWorld::Pos(ai), game.PlayerAt()), ai.attackRange);
    EXPECT_NEAR(ai.agent()->speed, ai.pursuitSpeed, 1e-4f);
}

}  // namespace
}  // namespace creatures_test

namespace creatures_test {
namespace {

// The states the template's animator goes through while the code drives it.
TEST(CreatureAnimationTest, TheAnimatorPlaysWhatTheRoutinesDrive) {
    CreatureTestWorld game;
    AIScript& ai =
        game.Spawn("AIWolf", {40, 0, 80}, {{"attackInterval", 1}}, {{30, 0, 80}, {45, 0, 80}}, {false, false});
    game.GrowIn(ai);
    engine::Animator& animator = *ai.FindComponent<engine::Animator>();
    std::set<std::string> seen;
    auto record = [&] { seen.insert(animator.currentState()->name); };
    // The condition is never true, so RunUntil uses up the whole 4 s and serves as a recording
    // loop. Gathering the names in a set means a brief state still counts after it has passed.
    game.RunUntil([] { return false; }, 4, record);
    EXPECT_TRUE(seen.count("Walk")) << "patrolling";

    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(12, 0, 0));
    game.RunUntil([] { return false; }, 6, record);
    EXPECT_TRUE(seen.count("Run")) << "chasing";
    EXPECT_TRUE(seen.count("Bite") || seen.count("Lunge")) << "biting";
    EXPECT_GT(animator.TriggerCount("Bite") + animator.TriggerCount("Lunge"), 0);

    ai.Damage(1);
    game.RunUntil([] { return false; }, 0.1, record);
    EXPECT_TRUE(seen.count("Hurt"));
    ai.Damage(ai.maxHealth);
    game.RunUntil([] { return false; }, 2, record);
    EXPECT_EQ(animator.currentState()->name, "Death");
    EXPECT_FALSE(animator.IsTriggerSet("Die")) << "taken by its transition";
}

}  // namespace
}  // namespace creatures_test

namespace creatures_test {
namespace {

// The squirrel's own attack finds the creature's collider on layer 9, the creature fights back,
// and the kill pays out once; the body's collider is off, so later attacks find nothing.
TEST(CreatureFightTest, TheSquirrelsAttackHitsFightsAndKills) {
    CreatureTestWorld game;
    game.PutPlayer({40, 0, 78});  // facing +z, the mouse two units ahead
    AIScript& mouse = game.Spawn("AIMouse", {40, 0, 80}, {{"maxHealth", 20}, {"curHealth", 20}});
    game.GrowIn(mouse);
    game.world.StepSeconds(1.1);  // the squirrel's attack cooldown
    // The first hit must leave the mouse alive and the second must kill it. With 20 health and no
    // healing in between, that needs an attackDamage from 10 to 19.
    game.script->AttackButton();
    EXPECT_EQ(mouse.curHealth, 20 - game.player->attackDamage);
    EXPECT_EQ(mouse.state(), State::PURSUIT) << "a hit mouse fights back";
    EXPECT_EQ(game.script->enemyBarTarget(), &mouse);

    game.world.StepSeconds(1.1);
    // The mouse has moved since the first hit, so the player is put two units behind it along z
    // again, and one step runs before the attack.
    game.PutPlayer(CreatureTestWorld::Pos(mouse) - Vector3(0, 0, 2));
    game.world.Step();
    game.script->AttackButton();
    EXPECT_EQ(mouse.state(), State::DIE);
    EXPECT_EQ(game.KillEvents(), 1u);
    // Waits out the cooldown, so that the third attack really takes place and the kill count is
    // not unchanged merely because the button was refused.
    game.world.StepSeconds(1.1);
    game.script->AttackButton();
    EXPECT_EQ(game.KillEvents(), 1u);
    EXPECT_EQ(game.script->enemyBarTarget(), nullptr) << "the bar hides once the mouse is dead";
}

}  // namespace
}  // namespace creatures_test

namespace creatures_test {
namespace {

// Placed where there is no mesh: its agent cannot walk, every path request fails at once, and
// the creature stands where it is, gives up its chase and carries on.
TEST(CreatureChaseTest, CreatureOffTheMeshStandsAndGivesUp) {
    CreatureTestWorld game;
    const Vector3 at{-20, 0, 80};
    // There is no GrowIn call here: the 3 s limit below covers both the growing and the start of
    // the chase.
    AIScript& ai = game.Spawn("AISquirrel", at, {{"aggressive", true}});
    game.PutPlayer(at + Vector3(6, 0, 0));
    ASSERT_GE(game.RunUntil([&] { return ai.state() == State::PURSUIT; }, 3), 0) << "grown in, at once";
    const double givenUp = game.RunUntil([&] { return ai.state() == State::WALKING; }, 8);
    EXPECT_GT(givenUp, 4);
    EXPECT_LT(givenUp, 6.5);
    EXPECT_LT(CreatureTestWorld::Horizontal(CreatureTestWorld::Pos(ai), at), 0.01f);
    EXPECT_FALSE(ai.agent()->isOnNavMesh());
}

}  // namespace
}  // namespace creatures_test
