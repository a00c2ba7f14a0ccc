/*
 * Walks agents over a sloped ground with a wall and checks how they land on the surface, get their
 * paths, move, stop and react to being disabled or moved by hand. The fixture installs the
 * navigation mesh before a test makes its agents, because an agent is placed on the surface while
 * it is being attached. A destination set with SteerTo is answered during a later world step, so
 * tests step the world before they look at the path, while FindPath and SetPath work at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRoute.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/support/NavTestGround.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::NavAgent;
using engine::Vector3;

constexpr float kSlope = 0.1f;
const Vector3 kStart{5, 0.5f, 15};
const Vector3 kTarget{25, 2.5f, 15};

// Leaves height out, so that a point given above or below the slope still compares by its place on
// the ground.
float Horizontal(const Vector3& a, const Vector3& b) {
    return engine::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NavMeshInput input = navtest::Ground(30, kSlope);
        // The wall has to be in the input before Build, or paths would run straight through it.
        navtest::AddWall(input);
        navigation().SetNavMesh(navtest::Build(input));
    }

    engine::NavigationSystem& navigation() { return world->GetSystem<engine::NavigationSystem>(); }

    NavAgent& MakeAgent(const Vector3& at = kStart) {
        engine::SceneObject& object = world->CreateObject("Agent");
        // The position comes before Attach, which looks for the surface near where the object is
        // at that moment.
        object.transform().SetPosition(at);
        return object.Attach<NavAgent>();
    }

    // Steps until the agent stops (or the time runs out); checks every frame that it stays
    // on the sloped surface and outside the wall.
    void WalkUntilStopped(NavAgent& agent, double maxSeconds = 30) {
        // Counts still frames in a row. Ten are required because the agent also stands still at
        // first, while its path is pending; a moving frame sets the count back to 0.
        int still = 0;
        // Running out of time (30 s is 1800 frames) is no failure here, so callers check for
        // themselves where the agent ended up.
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60) && still < 10; ++frame) {
            world.Step();
            Vector3 p = agent.transform().position();
            ASSERT_NEAR(p.y, navtest::GroundHeight(p.x, kSlope), 0.15f) << "frame " << frame;
            ASSERT_GT(navtest::DistanceToWall(p), 0.25f) << "frame " << frame;
            still = engine::Magnitude(agent.velocity()) < 1e-4f ? still + 1 : 0;
        }
    }

    test::TestWorld world;
};

TEST_F(NavMeshAgentTest, PlacedOnTheSurfaceWhenEnabled) {
    // Starts 2.5 above the ground, which is at 0.5 here. No step follows: attaching alone must
    // bring it down.
    NavAgent& agent = MakeAgent({5, 3, 15});
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, navtest::GroundHeight(5, kSlope), 0.15f);

    // Too far from the mesh to be placed, so the agent stays off it and refuses destinations.
    NavAgent& lost = MakeAgent({100, 0, 100});
    EXPECT_FALSE(lost.isOnNavMesh());
    EXPECT_FALSE(lost.SteerTo(kTarget));
}

// A component that asks for a path in its first OnFrame and watches awaitingPath.
class PathProbe : public engine::Component {
public:
    // Must be set before the first step, since OnFrame uses it unchecked.
    NavAgent* agent = nullptr;
    std::vector<bool> pendingInUpdate, pendingInLateUpdate;
    void OnFrame() override {
        // The empty list marks the first frame, so the path is requested only once.
        if (pendingInUpdate.empty()) agent->SteerTo(kTarget);
        pendingInUpdate.push_back(agent->awaitingPath());
    }
    void OnFrameEnd() override { pendingInLateUpdate.push_back(agent->awaitingPath()); }
};

TEST_F(NavMeshAgentTest, PathRequestIsReadyOnTheNextFrame) {
    NavAgent& agent = MakeAgent();
    auto& probe = agent.sceneObject().Attach<PathProbe>();
    probe.agent = &agent;
    world.Step();
    EXPECT_EQ(probe.pendingInUpdate, std::vector<bool>{true});
    EXPECT_EQ(probe.pendingInLateUpdate, std::vector<bool>{true});  // still pending after the system ran
    EXPECT_FALSE(agent.holdsPath());
    // While the path is pending its length is unknown; infinity keeps a check for "close enough"
    // from passing too early.
    EXPECT_EQ(agent.distanceLeft(), std::numeric_limits<float>::infinity());
    world.Step();
    // The second entry is already false, so the answer came before this frame's OnFrame.
    EXPECT_EQ(probe.pendingInUpdate, (std::vector<bool>{true, false}));
    EXPECT_TRUE(agent.holdsPath());
    EXPECT_EQ(agent.pathStatus(), engine::RouteStatus::Whole);
    // The straight way is only about 20.1 long, so more than 25 shows the detour.
    EXPECT_GT(agent.distanceLeft(), 25.0f);  // round the wall
}

TEST_F(NavMeshAgentTest, RequestsBeyondTheBudgetWaitForLaterFrames) {
    navigation().SetMaxPathRequestsPerFrame(1);
    std::vector<NavAgent*> agents = {&MakeAgent(), &MakeAgent({5, 0.5f, 10}), &MakeAgent({5, 0.5f, 20})};
    for (NavAgent* a : agents) ASSERT_TRUE(a->SteerTo(kTarget));
    // With one answer a frame, the three requests are ready after frames 1, 2 and 3. The system's
    // own counter adds up over frames, so it matches.
    for (int frame = 1; frame <= 3; ++frame) {
        world.Step();
        int ready = 0;
        for (NavAgent* a : agents) ready += a->awaitingPath() ? 0 : 1;
        EXPECT_EQ(ready, frame);
        EXPECT_EQ(navigation().pathRequestsAnswered(), frame);
    }
    for (NavAgent* a : agents) EXPECT_TRUE(a->holdsPath());
    world.Step();
    EXPECT_EQ(navigation().pathRequestsAnswered(), 3) << "nothing left to answer";
    EXPECT_GT(navigation().pathAnswerSeconds(), 0);
}

TEST_F(NavMeshAgentTest, ArrivesWithinStoppingDistance) {
    struct Case {
        float stopDistance;
        bool autoBraking;
    };
    for (const Case c : {Case{0, true}, Case{0, false}, Case{2, true}, Case{2, false}}) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stopDistance << " braking " << c.autoBraking);
        NavAgent& agent = MakeAgent();
        agent.stopDistance = c.stopDistance;
        agent.autoBraking = c.autoBraking;
        agent.speed = 5;
        ASSERT_TRUE(agent.SteerTo(kTarget));
        WalkUntilStopped(agent);
        const float left = Horizontal(agent.transform().position(), kTarget);
        // Holds with and without braking: braking may change how the agent slows down, not where
        // it stops.
        EXPECT_NEAR(left, c.stopDistance, 0.1f);
        EXPECT_LE(agent.distanceLeft(), c.stopDistance + 0.05f);
        EXPECT_EQ(agent.holdsPath(),
                  c.stopDistance > 0);  // reaching the last corner ends the path
        world->Destroy(agent.sceneObject());
    }
}

TEST_F(NavMeshAgentTest, MovesAtItsSpeedAndFacesTheWayItGoes) {
    NavAgent& agent = MakeAgent({5, 0.5f, 2});
    agent.speed = 3;
    agent.acceleration = 100;
    agent.angularSpeed = 3600;
    ASSERT_TRUE(agent.SteerTo({25, 2.5f, 2}));  // straight along +x below the wall
    // Half a second at speed 3 covers at most 1.5 of the 20 units, so the agent is still at full
    // speed when measured.
    world.Step(30);
    Vector3 v = agent.velocity();
    // Moving at 3 along the slope would give about 2.985 horizontally, which the tolerance allows.
    EXPECT_NEAR(engine::Magnitude(Vector3(v.x, 0, v.z)), 3, 0.05f);
    EXPECT_GT(v.x, 2.9f);
    EXPECT_GT(agent.transform().forward().x, 0.99f);
}

// Turning to a new heading after a straight stretch, and an agent at rest leaving its object
// untouched (its colliders then need no update).
TEST_F(NavMeshAgentTest, TurnsToEachNewHeadingAndLeavesAStandingObjectAlone) {
    NavAgent& agent = MakeAgent({5, 0.5f, 2});
    agent.speed = 3;
    agent.acceleration = 100;
    agent.angularSpeed = 3600;
    ASSERT_TRUE(agent.SteerTo({12, 1.2f, 2}));
    world.Step(30);
    EXPECT_GT(agent.transform().forward().x, 0.99f);
    WalkUntilStopped(agent);
    // The version shows writes to the transform that comparing positions would miss, such as
    // setting the same value again.
    const std::uint64_t version = agent.transform().version();
    world.Step(30);
    EXPECT_EQ(agent.transform().version(), version) << "standing still";

    ASSERT_TRUE(agent.SteerTo({12, 1.2f, 4.5f}));  // a quarter turn to +z
    // Twenty frames cover at most 1 of the 2.5 units, so it is still walking when its heading is
    // checked.
    world.Step(20);
    EXPECT_GT(agent.transform().forward().z, 0.99f);
    agent.transform().SetPosition({6, 0.6f, 3});  // moved from outside: continues from there
    world.Step();
    // One frame moves it by about 0.05. An agent that went on from its own remembered position
    // would be near x = 12 instead.
    EXPECT_NEAR(agent.transform().position().x, 6, 0.2f);
}

TEST_F(NavMeshAgentTest, StopsWhenStoppedOrReset) {
    NavAgent& agent = MakeAgent();
    ASSERT_TRUE(agent.SteerTo(kTarget));
    world.Step(30);
    // Makes sure it was moving, so that the zero velocity below means something.
    ASSERT_GT(engine::Magnitude(agent.velocity()), 0.5f);
    agent.SetIsStopped(true);
    world.Step(60);
    EXPECT_LT(engine::Magnitude(agent.velocity()), 1e-4f);
    // Stopping only pauses: the path is kept, and the agent walks on below without a new SteerTo.
    EXPECT_TRUE(agent.holdsPath());
    const Vector3 held = agent.transform().position();
    agent.SetIsStopped(false);
    world.Step(30);
    EXPECT_GT(engine::Distance(agent.transform().position(), held), 0.5f);

    agent.DropPath();
    EXPECT_FALSE(agent.holdsPath());
    // No path reads as 0, unlike a pending one, which reads as infinity.
    EXPECT_EQ(agent.distanceLeft(), 0);
    world.Step(60);
    EXPECT_LT(engine::Magnitude(agent.velocity()), 1e-4f);
}

TEST_F(NavMeshAgentTest, CalculatedPathIsSetAtOnce) {
    NavAgent& agent = MakeAgent();
    engine::NavRoute path;
    // No world step is needed: the search runs inside the call and fills path.
    ASSERT_TRUE(agent.FindPath(kTarget, path));
    EXPECT_TRUE(agent.SetPath(path));
    EXPECT_FALSE(agent.awaitingPath());
    EXPECT_TRUE(agent.holdsPath());
    EXPECT_NEAR(agent.distanceLeft(), path.Length(), 0.2f);

    EXPECT_FALSE(agent.FindPath({10, 8, 10}, path));  // high above the ground
    // The failed search leaves a path that SetPath refuses, and the agent loses the one it held as
    // well.
    EXPECT_FALSE(agent.SetPath(path));
    EXPECT_FALSE(agent.holdsPath());
}

TEST_F(NavMeshAgentTest, DisabledAgentDropsItsPathAndIgnoresRequests) {
    NavAgent& agent = MakeAgent();
    ASSERT_TRUE(agent.SteerTo(kTarget));
    world.Step(10);
    const Vector3 at = agent.transform().position();
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.holdsPath());
    EXPECT_FALSE(agent.SteerTo(kTarget));
    world.Step(30);
    // Exact equality, since a disabled agent must not write to its object at all.
    EXPECT_EQ(agent.transform().position(), at);

    // Moved while disabled: enabling places it where it now is.
    agent.transform().SetPosition({20, 3, 3});
    // Enabling places the agent again without a step: from y = 3 down to the ground at 2.
    agent.SetEnabled(true);
    EXPECT_NEAR(agent.transform().position().y, navtest::GroundHeight(20, kSlope), 0.15f);
    EXPECT_TRUE(agent.SteerTo(kTarget));
}

TEST_F(NavMeshAgentTest, FollowsTheObjectWhenMovedFromOutside) {
    NavAgent& agent = MakeAgent();
    world.Step();
    agent.transform().SetPosition({20, 4, 3});
    // Asked before any step has seen the move, so the route must still start from the new place.
    ASSERT_TRUE(agent.SteerTo({25, 2.5f, 3}));
    world.Step(2);
    Vector3 p = agent.transform().position();
    EXPECT_LT(Horizontal(p, {20, 0, 3}), 0.5f);
    EXPECT_NEAR(p.y, navtest::GroundHeight(p.x, kSlope), 0.15f);
    // From x = 20 to 25 is about 5.02 along the slope; a route from the old place would be far
    // longer.
    EXPECT_LT(agent.distanceLeft(), 5.1f);
}

}  // namespace

namespace {

// A standing agent still answers moves from outside: it lands on the surface at the new place
// and stays there without velocity; one that has just arrived comes to rest the same way.
TEST_F(NavMeshAgentTest, StandingAgentLandsWhereItIsMovedAndStaysStill) {
    NavAgent& agent = MakeAgent();
    world.Step();
    ASSERT_FALSE(agent.holdsPath());
    agent.transform().SetPosition({10, 2, 25});
    world.Step();
    Vector3 p = agent.transform().position();
    EXPECT_LT(Horizontal(p, {10, 0, 25}), 0.05f);
    EXPECT_NEAR(p.y, navtest::GroundHeight(10, kSlope), 0.15f);
    // Exactly zero: the jump to the new place must not count as movement.
    EXPECT_EQ(agent.velocity(), Vector3(0));
    world.Step(1);
    EXPECT_EQ(agent.transform().position(), p);

    // The target's y is 0 though the ground there is at 1.2; a destination near the surface is
    // accepted.
    ASSERT_TRUE(agent.SteerTo({12, 0, 25}));
    WalkUntilStopped(agent);
    ASSERT_FALSE(agent.holdsPath());
    p = agent.transform().position();
    EXPECT_LT(Horizontal(p, {12, 0, 25}), 0.1f);
    world.Step(1);
    EXPECT_EQ(agent.velocity(), Vector3(0));
    EXPECT_EQ(agent.transform().position(), p);
}

}  // namespace
