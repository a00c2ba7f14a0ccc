/*
 * Tests a creature's life around the chase: patrols between waypoints, being put away and brought
 * back with the player's distance, death and respawn, kill rewards, sounds and the content
 * templates. The tests advance a CreatureTestWorld and read the creature's state and position
 * along with the sounds and events recorded so far. GrowIn comes before checks that need an active
 * creature, since a spawned one first passes through SPAWNING. Parameterized suites run one body
 * over several creature kinds or child states, with the expected outcome held in the case or
 * worked out from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/creatures/CreatureTestWorld.h"

namespace creatures_test {
namespace {

using Child = ChildScript::ChildState;

const Vector3 kHome{40, 0, 80};

// Returns the index of the first waypoint less than the given distance away, ignoring height, or
// -1 if there is none. With points 12 apart and a radius of 0.4 at most one can match, so the
// first is also the nearest.
int NearestWayPoint(const AIScript& ai, float within) {
    for (std::size_t i = 0; i < ai.wayPoints().size(); ++i) {
        if (CreatureTestWorld::Horizontal(CreatureTestWorld::Pos(ai), ai.wayPoints()[i]) < within)
            return static_cast<int>(i);
    }
    return -1;
}

TEST(CreaturePatrolTest, TwoStopWayPointsAreWalkedInTurnWithPauses) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIMouse", kHome, {{"repathPause", 8}}, {{30, 0, 80}, {42, 0, 80}});
    EXPECT_EQ(ai.wayPoints().size(), 2u);
    // The creature took its waypoints over before this step, so its list outlives the deleted
    // parent.
    game.world.Step();
    EXPECT_EQ(game.world->Find("WayPoints"), nullptr) << "the waypoint parent is deleted";
    game.GrowIn(ai);

    // Arrivals and how long the creature stood at each.
    std::vector<int> visits;
    std::vector<double> stands;
    double stoodSince = -1;
    int at = -1;
    const double step = 1.0 / 60;
    for (double t = 0; t < 75; t += step) {
        game.world.Step();
        const int near = NearestWayPoint(ai, 0.4f);
        const bool still = engine::Magnitude(ai.agent()->velocity()) < 1e-3f;
        // An arrival needs both closeness and standstill, so walking through a point does not
        // count. The test of at against near keeps one stand from being recorded again on the next
        // frame.
        if (near >= 0 && still && at != near) {
            at = near;
            visits.push_back(near);
            stoodSince = t;
        } else if (at >= 0 && !still && stoodSince >= 0) {
            // The stand ends at the first moving frame: arriving at t = 20 and leaving at t = 28.5
            // records 8.5. Resetting at to -1 lets a return to the same point count as a new
            // visit, which the ping-pong check then catches.
            stands.push_back(t - stoodSince);
            stoodSince = -1;
            at = -1;
        }
    }
    // The minimum counts come first, so that the loops after them cannot pass on empty lists.
    ASSERT_GE(visits.size(), 4u);
    for (std::size_t i = 1; i < visits.size(); ++i) EXPECT_NE(visits[i], visits[i - 1]) << "ping-pong between the two";
    ASSERT_GE(stands.size(), 3u);
    for (std::size_t i = 1; i < stands.size(); ++i) {  // the first stand began before the count
        EXPECT_GT(stands[i], 7.5) << "stand " << i;
        EXPECT_LT(stands[i], 10.5) << "stand " << i;
    }
}

struct StayCase {
    const char* name;
    bool withParent;
};

class CreatureStaysTest : public ::testing::TestWithParam<StayCase> {};

// One waypoint, or no waypoint parent at all (the creature's own start): it stays there.
TEST_P(CreatureStaysTest, StaysAtItsOnlyWayPoint) {
    CreatureTestWorld game;
    const Vector3 point{50, 0, 70};
    std::vector<Vector3> points;
    // With no point given, the creature's start serves as its only waypoint. With one, it has to
    // walk about 14 units from kHome first.
    if (GetParam().withParent) points.push_back(point);
    AIScript& ai = game.Spawn("AIMouse", kHome, {}, points);
    const Vector3 expected = GetParam().withParent ? point : kHome;
    ASSERT_EQ(ai.wayPoints().size(), 1u);
    EXPECT_LT(CreatureTestWorld::Horizontal(ai.wayPoints()[0], expected), 0.01f);
    EXPECT_TRUE(ai.wayPointsStatus()[0]);
    game.GrowIn(ai);
    double away = 0;
    // Runs 40 s at 60 frames a second and leaves out the first 5 s, 300 frames. The largest
    // distance after that is kept, so a single excursion fails the test.
    for (int frame = 0; frame < 40 * 60; ++frame) {
        game.world.Step();
        if (frame > 5 * 60)  // time to walk there
            away = std::max(away,
                            static_cast<double>(CreatureTestWorld::Horizontal(CreatureTestWorld::Pos(ai), expected)));
    }
    EXPECT_LT(away, 0.6);
    EXPECT_EQ(ai.state(), State::WALKING);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreatureStaysTest,
                         ::testing::Values(StayCase{"OneWayPoint", true}, StayCase{"NoParent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreaturePatrolTest, WayPointsAreMovedOntoTheMesh) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIMouse", kHome, {}, {{30, 0.8f, 80}, {42, 3, 80}});
    ASSERT_EQ(ai.wayPoints().size(), 2u);
    EXPECT_NEAR(ai.wayPoints()[0].y, 0, 0.2f) << "within a unit of the mesh: snapped";
    EXPECT_FLOAT_EQ(ai.wayPoints()[1].y, 3) << "farther: kept as it is";
}

TEST(CreatureLifeTest, PutAwayBeyondTheSpawnRadiusAndBackWhereItStood) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIMouse", kHome, {}, {{30, 0, 80}, {42, 0, 80}}, {false, false});
    game.GrowIn(ai);
    game.world.StepSeconds(2.5);  // on its way between the two

    // The distance is set from the creature's place at this moment, but it may walk on before it
    // is put away. The spot it must return to is therefore read from posSaved once the state is
    // DISABLED.
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(0, 0, 150.5f));
    ASSERT_GE(game.RunUntil([&] { return ai.state() == State::DISABLED; }, 1.5), 0);
    const Vector3 saved = ai.posSaved();
    EXPECT_TRUE(ai.isPosSaved());
    game.world.StepSeconds(0.5);
    const engine::Renderer& mesh = *ai.FindComponent<engine::Renderer>();
    EXPECT_FALSE(mesh.shown());
    EXPECT_FALSE(ai.agent()->enabled());
    game.world.StepSeconds(10);
    EXPECT_EQ(ai.state(), State::DISABLED) << "stays away while the player is far";

    game.PutPlayer(saved + Vector3(0, 0, 60));
    ASSERT_GE(game.RunUntil([&] { return ai.state() == State::SPAWNING; }, 1.5), 0);
    EXPECT_LT(CreatureTestWorld::Horizontal(CreatureTestWorld::Pos(ai), saved), 0.05f);
    // It returns through SPAWNING, so it has to grow in again before the mesh and the full scale
    // of 1 can be checked.
    game.GrowIn(ai);
    EXPECT_TRUE(mesh.shown());
    EXPECT_FLOAT_EQ(ai.transform().scale().x, 1);
}

TEST(CreatureLifeTest, DiesSinksAndReturnsAtAWayPointAfterTheRespawnInterval) {
    CreatureTestWorld game;
    const std::vector<Vector3> points{{30, 0, 80}, {42, 0, 80}, {42, 0, 70}};
    AIScript& ai = game.Spawn("AIWolf", kHome, {{"respawnInterval", 15}, {"dieInterval", 3}}, points);
    game.GrowIn(ai);
    ai.Damage(ai.maxHealth);
    EXPECT_EQ(ai.state(), State::DIE);
    EXPECT_EQ(ai.curHealth, 0);
    EXPECT_EQ(game.player->curExp + game.player->totalExp > 0, true);
    const float lying = CreatureTestWorld::Pos(ai).y;

    // 2.9 s is just short of the 3 s dieInterval. The sinking comes after that and ends 2 units
    // lower, when the state becomes DISABLED.
    game.world.StepSeconds(2.9);
    EXPECT_FLOAT_EQ(CreatureTestWorld::Pos(ai).y, lying) << "lies for dieInterval";
    const double sunk = game.RunUntil([&] { return ai.state() == State::DISABLED; }, 2);
    ASSERT_GE(sunk, 0);
    EXPECT_NEAR(CreatureTestWorld::Pos(ai).y, lying - 2, 0.01f) << "40 steps of 0.05";

    // Timed from DISABLED and not from the lethal hit, so lying and sinking do not count towards
    // the 15 s of respawnInterval.
    const double back = game.RunUntil([&] { return ai.state() == State::SPAWNING; }, 20);
    EXPECT_GT(back, 15);
    EXPECT_LT(back, 17);
    // Which waypoint it returns to is left open, so a match with one of the three is enough.
    bool atWayPoint = false;
    for (const Vector3& p : ai.wayPoints())
        atWayPoint = atWayPoint || CreatureTestWorld::Horizontal(CreatureTestWorld::Pos(ai), p) < 0.05f;
    EXPECT_TRUE(atWayPoint);
    game.GrowIn(ai);
    EXPECT_EQ(ai.curHealth, ai.maxHealth);
}

// The player stands beyond the badger's off range: the chase a hit starts would calm it down
// (and heal it) at once, which must not undo the lethal hit.
TEST(CreatureLifeTest, KillRewardsOnceAndADeadCreatureTakesNoMoreHits) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIBadger", kHome);
    game.GrowIn(ai);
    // The two counters are added up, so the check does not depend on which of them the reward
    // lands in.
    const std::int64_t exp = game.player->totalExp + game.player->curExp;
    // A hit 50 above full health, a second one in the same frame and a third a second later must
    // together give one kill, one quest call and one defeated entry.
    ai.Damage(ai.maxHealth + 50);
    ai.Damage(10);
    game.world.StepSeconds(1);
    ai.Damage(10);
    EXPECT_EQ(game.KillEvents(), 1u);
    ASSERT_EQ(game.quest.calls.size(), 1u);
    EXPECT_EQ(game.quest.calls[0], (test::QuestCall{QuestEvent::AI_KILLED, 4, 0}));
    EXPECT_EQ(game.defeated, std::vector<AIid>{AIid::BADGER});
    EXPECT_GT(game.player->totalExp + game.player->curExp, exp);
    EXPECT_EQ(ai.state(), State::DIE);
}

// An empty expected list means that the kill must not be reported to the child.
struct ChildCase {
    const char* templ;
    int stage;
    Child state;
    std::vector<Need> expected;
};

class ChildKillReportTest : public ::testing::TestWithParam<ChildCase> {};

TEST_P(ChildKillReportTest, KillReportsTheChildsNeed) {
    CreatureTestWorld game;
    game.child->childStage = GetParam().stage;
    game.child->state = GetParam().state;
    AIScript& ai = game.Spawn(GetParam().templ, kHome);
    game.GrowIn(ai);
    ai.Damage(ai.maxHealth);
    EXPECT_EQ(game.childReports, GetParam().expected);
}

// A report is due for mouse, snake and badger at stage 2 while the child is following, attacking
// or idle. Wolf and squirrel kills give none, and the last two rows show a mouse kill going
// unreported at stage 1 and during NEST_SITTING.
INSTANTIATE_TEST_SUITE_P(Cases, ChildKillReportTest,
                         ::testing::Values(ChildCase{"AIMouse", 2, Child::FOLLOWING, {Need::ATTACK_MOUSE}},
                                           ChildCase{"AISnake", 2, Child::ATTACK, {Need::ATTACK_SNAKE}},
                                           ChildCase{"AIBadger", 2, Child::IDLE, {Need::ATTACK_BADGER}},
                                           ChildCase{"AIWolf", 2, Child::FOLLOWING, {}},
                                           ChildCase{"AISquirrel", 2, Child::FOLLOWING, {}},
                                           ChildCase{"AIMouse", 1, Child::FOLLOWING, {}},
                                           ChildCase{"AIMouse", 2, Child::NEST_SITTING, {}}));

// Each kind bites with its two sounds, 7 + 3k and 8 + 3k, and dies with 9 + 3k.
class CreatureSoundTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CreatureSoundTest, BitesAndDeathPlayTheKindsSounds) {
    CreatureTestWorld game;
    // With half a second between attacks, 20 s have room for about 40 bites. Asking for 20 leaves
    // slack for the start of the chase and slower turns.
    AIScript& ai = game.Spawn(GetParam(), kHome, {{"aggressive", true}, {"attackInterval", 0.5}});
    game.GrowIn(ai);
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(1, 0, 0));
    game.world.StepSeconds(20);
    const int k = static_cast<int>(ai.AIid);
    const std::size_t bites = game.Plays(7 + 3 * k) + game.Plays(8 + 3 * k);
    EXPECT_GE(bites, 20u);
    EXPECT_GT(game.Plays(7 + 3 * k), 0u);
    EXPECT_GT(game.Plays(8 + 3 * k), 0u);
    // Sounds and health lost must agree: one bite sound for one loss of attackDamage.
    EXPECT_EQ(static_cast<int>(bites), (game.player->maxHealth - game.player->curHealth) / ai.attackDamage);
    std::size_t others = 0;
    // Sounds 7 to 21 come in threes, so (i - 7) / 3 gives the kind: 13, 14 and 15 all give 2. The
    // creature's own three are left out of the sum.
    for (int i = 7; i <= 21; ++i) others += (i - 7) / 3 == k ? 0 : game.Plays(i);
    EXPECT_EQ(others, 0u);
    EXPECT_EQ(game.Plays(9 + 3 * k), 0u);

    ai.Damage(ai.maxHealth);
    game.world.Step();
    EXPECT_EQ(game.Plays(9 + 3 * k), 1u);
    EXPECT_EQ(game.Plays(7 + 3 * k) + game.Plays(8 + 3 * k), bites);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CreatureSoundTest,
                         ::testing::Values("AIMouse", "AISnake", "AISquirrel", "AIWolf", "AIBadger"));

}  // namespace
}  // namespace creatures_test

namespace creatures_test {
namespace {

// The form the forest generator writes: a waypoint parent with an id and the creature's
// template with an override naming it.
TEST(CreatureSceneTest, TemplateWithAWayPointParentFromTheScene) {
    CreatureTestWorld game;
    // The two children become the waypoints in this order, and their stopHere values give the
    // status list {false, true} checked below.
    const nlohmann::json parent = {
        {"id", 700},
        {"name", "WolfWay"},
        {"children",
         {{{"position", {30, 0, 80}}, {"components", {{{"type", "WayPoint"}, {"stopHere", false}}}}},
          {{"position", {50, 0, 80}}, {"components", {{{"type", "WayPoint"}, {"stopHere", true}}}}}}}};
    const nlohmann::json wolf = {{"template", "AIWolf"},
                                 {"position", {30, 0, 80}},
                                 {"overrides", {{"AIScript", {{"wayPointsParentObj", 700}}}}}};
    engine::ObjectReader reader(game.world.world(), "forest");
    reader.Build(parent, nullptr, "objects[0]");
    engine::SceneObject& creature = reader.Build(wolf, nullptr, "objects[1]");
    // Both objects exist before the id 700 is resolved, and activation comes last, because the
    // creature has its waypoints as soon as it is active, before the first step.
    reader.ResolveReferences();
    reader.Activate();
    const AIScript& ai = *creature.FindComponent<AIScript>();
    EXPECT_EQ(creature.layer(), PlayerScript::kCreatureLayer);
    EXPECT_TRUE(creature.HasTag("AI"));
    ASSERT_EQ(ai.wayPoints().size(), 2u);
    EXPECT_EQ(ai.wayPointsStatus(), (std::vector<bool>{false, true}));
    game.world.Step();
    EXPECT_EQ(game.world->Find("WolfWay"), nullptr);
}

}  // namespace
}  // namespace creatures_test

namespace creatures_test {
namespace {

struct KindCase {
    const char* templ;
    AIid kind;
    bool aggressive;
};

class CreatureTemplateTest : public ::testing::TestWithParam<KindCase> {};

// Every parameter the routines drive exists on the animator, with a state that consumes each
// trigger; the body is on the creatures' layer with the parts the routines switch.
TEST_P(CreatureTemplateTest, CarriesWhatItsRoutinesUse) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn(GetParam().templ, {40, 0, 80});
    EXPECT_EQ(ai.AIid, GetParam().kind);
    EXPECT_EQ(ai.aggressive, GetParam().aggressive);
    EXPECT_EQ(ai.curHealth, ai.maxHealth);
    EXPECT_LT(ai.walkSpeed, ai.pursuitSpeed);
    EXPECT_GT(ai.attackRange, 0.5f) << "the chase stops attackRange - 0.5 short";
    EXPECT_EQ(ai.sceneObject().layer(), PlayerScript::kCreatureLayer);
    EXPECT_NE(ai.FindComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(ai.agent(), nullptr);
    EXPECT_NE(ai.FindComponent<engine::Renderer>(), nullptr);
    const engine::Animator& animator = *ai.FindComponent<engine::Animator>();
    std::vector<std::string> triggers{"TakeDamage", "Die"};
    triggers.insert(triggers.end(), ai.attackAnimations.begin(), ai.attackAnimations.end());
    EXPECT_FALSE(ai.attackAnimations.empty());
    for (const char* flag : {"move", "idle", "pursuit", "speed"}) EXPECT_TRUE(animator.HasParameter(flag)) << flag;
    for (const std::string& trigger : triggers) {
        EXPECT_TRUE(animator.HasParameter(trigger)) << trigger;
        // Looks for a transition with a condition on this trigger. Without one, setting the
        // trigger would lead to no state and it would stay set.
        const bool taken = std::any_of(animator.transitions.begin(), animator.transitions.end(), [&](const auto& t) {
            return std::any_of(t.conditions.begin(), t.conditions.end(),
                               [&](const auto& c) { return c.parameter == trigger; });
        });
        EXPECT_TRUE(taken) << trigger << " is taken by a transition";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CreatureTemplateTest,
                         ::testing::Values(KindCase{"AIMouse", AIid::MOUSE, false},
                                           KindCase{"AISnake", AIid::SNAKE, true},
                                           KindCase{"AISquirrel", AIid::SQUIRREL, false},
                                           KindCase{"AIWolf", AIid::WOLF, true},
                                           KindCase{"AIBadger", AIid::BADGER, true}));

}  // namespace
}  // namespace creatures_test

namespace creatures_test {
namespace {

TEST(CreatureLifeTest, ColliderTakesPartInPhysicsOnlyNearThePlayer) {
    CreatureTestWorld game;
    AIScript& ai = game.Spawn("AIMouse", kHome);
    game.GrowIn(ai);
    const engine::BoxCollider& box = *ai.FindComponent<engine::BoxCollider>();
    game.world.StepSeconds(1.2);
    EXPECT_FALSE(box.enabled()) << "40 units away";
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(0, 0, 15));
    game.world.StepSeconds(1.2);
    EXPECT_TRUE(box.enabled());
    // At 23 units the result depends on what came before: a collider switched on at 15 stays on.
    // The gap keeps it from flickering while the player moves about near the limit.
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(0, 0, 23));
    game.world.StepSeconds(2.2);
    EXPECT_TRUE(box.enabled()) << "within the margin it stays";
    // The hit starts a pursuit, which has to hold the collider on at 40 units, where it was off
    // for the walking creature.
    ai.Damage(1);
    game.PutPlayer(CreatureTestWorld::Pos(ai) + Vector3(0, 0, 40));
    game.world.StepSeconds(0.05);
    EXPECT_TRUE(box.enabled()) << "a chasing creature keeps it";
}

}  // namespace
}  // namespace creatures_test
