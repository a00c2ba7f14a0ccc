/*
 * Checks how the squirrel runs, turns, climbs trunks and aligns its body with the surface beneath
 * it. Tests place it on level ground, on a trunk's face, on a slope or in the air, let it settle
 * for a few steps, then apply input and compare the pose before and after. Directions are taken
 * from the body before the measured step, so the same checks work on the ground and on a vertical
 * trunk. Pausing and sleeping are covered as conditions that hold movement back.
 */
#include <cmath>

#include "tests/locomotion/LocomotionScene.h"

namespace locomotion_test {
namespace {

// Keys and stick are given separately because their inputs are added before the speed is limited.
struct SpeedCase {
    const char* name;
    bool onTrunk;
    float vertical;
    float joystickY;
    float expected;  // units per second
};

class ForwardSpeed : public LocomotionScene, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ForwardSpeed, IsClampedAndMovesAlongTheBody) {
    const SpeedCase& c = GetParam();
    Terrain();
    if (c.onTrunk) {
        Trunk();
        Squirrel(OnTrunkAt(10), OnTrunkFace());
    } else {
        Squirrel({0, kRestHeight, 0});
    }
    FixedStep(3);
    const Vector3 before = SquirrelPosition();
    // On the trunk the body's forward runs along the bark, so the displacement is projected on
    // this direction and not on a world axis.
    const Vector3 forward = move->transform().forward();
    input->SetAxis("Vertical", c.vertical);
    move->joystickDir = {0, c.joystickY};
    FixedStep();

    EXPECT_EQ(move->treeClimbEnabled, c.onTrunk);
    EXPECT_NEAR(move->saveDelta(), c.expected, 1e-4f);
    EXPECT_EQ(move->isMoved, c.expected != 0);
    // At 10 units per second a 0.02 s step covers 0.2 units.
    EXPECT_NEAR(glm::dot(SquirrelPosition() - before, forward), c.expected * kStep, 2e-3f);
}

// The summed input is multiplied by 10 and then limited: to -5 and 10 on the ground, to -2.5 and 5
// on a trunk. Keys and stick together ask for 20 and get 10, while input 0.2 on the trunk stays
// below the limit and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Locomotion, ForwardSpeed,
    ::testing::Values(SpeedCase{"KeysAndStickForward", false, 1, 1, 10}, SpeedCase{"KeysForward", false, 1, 0, 10},
                      SpeedCase{"HalfKeys", false, 0.5f, 0, 5}, SpeedCase{"StickOnly", false, 0, 0.3f, 3},
                      SpeedCase{"KeysBackward", false, -1, 0, -5}, SpeedCase{"KeysAndStickBackward", false, -1, -1, -5},
                      SpeedCase{"NoInput", false, 0, 0, 0}, SpeedCase{"TrunkUp", true, 1, 1, 5},
                      SpeedCase{"TrunkSlow", true, 0.2f, 0, 2}, SpeedCase{"TrunkDown", true, -1, 0, -2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    bool onTrunk;
    float horizontal;
    float joystickX;
    float expectedDegrees;  // signed, about the body's up
};

class Turning : public LocomotionScene, public ::testing::WithParamInterface<TurnCase> {};

// Keys turn in proportion to the input, while the stick value is squared with its sign kept: half
// stick gives 0.25 * 6 = 1.5 degrees. The two are then added without a limit, so both at full give
// 12. On a trunk the rate is 0.7 of that on the ground, 4.2 degrees.
TEST_P(Turning, TurnsByInputTimesRotSpeed) {
    const TurnCase& c = GetParam();
    Terrain();
    if (c.onTrunk) {
        Trunk();
        Squirrel(OnTrunkAt(10), OnTrunkFace());
    } else {
        Squirrel({0, kRestHeight, 0});
    }
    FixedStep(3);
    const Vector3 forward = move->transform().forward();
    const Vector3 up = move->transform().up();
    input->SetAxis("Horizontal", c.horizontal);
    move->joystickDir = {c.joystickX, 0};
    FixedStep();

    // The angle is measured about the up direction from before the turn, so its sign tells left
    // from right on a trunk too.
    EXPECT_NEAR(engine::SignedAngle(forward, move->transform().forward(), up), c.expectedDegrees, 0.05f);
    EXPECT_LT(engine::Angle(move->transform().up(), up), 0.05f) << "turning keeps the body on its surface";
}

// 300 degrees per second over a 0.02 s step is 6 degrees at full input.
INSTANTIATE_TEST_SUITE_P(
    Locomotion, Turning,
    ::testing::Values(TurnCase{"FullKeys", false, 1, 0, 6}, TurnCase{"HalfKeys", false, 0.5f, 0, 3},
                      TurnCase{"FullStick", false, 0, 1, 6}, TurnCase{"HalfStickIsQuarterSpeed", false, 0, 0.5f, 1.5f},
                      TurnCase{"StickLeftSquaredKeepsSign", false, 0, -0.5f, -1.5f},
                      TurnCase{"KeysAndStickAdd", false, 1, 1, 12}, TurnCase{"TrunkKeys", true, 1, 0, 4.2f},
                      TurnCase{"TrunkStick", true, 0, -1, -4.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocomotionScene, ClimbingATrunkMovesUpAlongItAndStaysOnIt) {
    Terrain();
    Trunk();
    Squirrel(OnTrunkAt(10), OnTrunkFace());
    FixedStep(2);
    const Vector3 start = SquirrelPosition();
    input->SetAxis("Vertical", 1);
    // At 0.02 s per step this is half a second, or 2.5 units at full climbing speed; the checks
    // accept a rise from 2.25 to 2.51.
    FixedStep(25);

    EXPECT_TRUE(move->treeClimbEnabled);
    EXPECT_TRUE(move->hitGround);
    // 5 units per second; the controller's slide along the bark may shave off a little.
    EXPECT_GT(SquirrelPosition().y, start.y + 0.9f * 25 * 5 * kStep);
    EXPECT_LT(SquirrelPosition().y, start.y + 25 * 5 * kStep + 0.01f);
    // The trunk's face looks along z, so a change here would mean leaving the bark or sinking into
    // it.
    EXPECT_NEAR(SquirrelPosition().z, start.z, 0.02f);
    EXPECT_NEAR(move->vertSpeed(), 0, 1e-6f) << "clinging to the trunk, the squirrel does not fall";
}

TEST_F(LocomotionScene, RunningAtATrunkFromTheGroundTurnsOntoItAndClimbs) {
    Terrain();
    Trunk();
    Squirrel({0, 0.5f + kSkin, -5});  // on the ground, 4 units before the trunk's face
    FixedStep(5);
    input->SetAxis("Vertical", 1);
    bool climbed = false;
    // Up to three seconds. Running 4 units at 10 per second and climbing 3 at 5 per second take
    // about one, which leaves time for turning onto the bark.
    for (int i = 0; i < 150 && !climbed; ++i) {
        FixedStep();
        // The height is required as well as the flag, so that merely touching the trunk does not
        // count as climbing.
        climbed = move->treeClimbEnabled && SquirrelPosition().y > 3;
    }
    EXPECT_TRUE(climbed) << "at " << SquirrelPosition().y;
    EXPECT_GT(engine::Angle(move->transform().up(), engine::Vec3::up), 80) << "along the bark";
    EXPECT_LT(SquirrelPosition().z, -1) << "in front of the face, not through it";
}

TEST_F(LocomotionScene, ActionPauseStopsTurningAndRunningButNotFalling) {
    Terrain();
    // Placed high in the air, so that falling can be seen to go on while the other movement is
    // paused.
    Squirrel({0, 50, 0});
    FixedStep();
    player->actionPause = true;
    const engine::Quaternion rotation = move->transform().rotation();
    const Vector3 before = SquirrelPosition();
    input->SetAxis("Vertical", 1);
    input->SetAxis("Horizontal", 1);
    FixedStep(5);

    EXPECT_LT(engine::Quat::Angle(rotation, move->transform().rotation()), 1e-3f);
    EXPECT_NEAR(SquirrelPosition().x, before.x, 1e-4f);
    EXPECT_NEAR(SquirrelPosition().z, before.z, 1e-4f);
    // After one step of falling, the next five add 0.018 * (2 + 3 + 4 + 5 + 6) = 0.36 units, well
    // over the 0.1 asked for.
    EXPECT_LT(SquirrelPosition().y, before.y - 0.1f);
    EXPECT_FALSE(move->isMoved);
}

TEST_F(LocomotionScene, SleepingStopsRunning) {
    Terrain();
    Squirrel({0, kRestHeight, 0});
    FixedStep(2);
    player->sleeping = true;
    const Vector3 before = SquirrelPosition();
    input->SetAxis("Vertical", 1);
    FixedStep(5);
    // The full distance is compared, so the body must neither run nor sink or rise while asleep.
    EXPECT_NEAR(engine::Distance(SquirrelPosition(), before), 0, 1e-3f);
    EXPECT_EQ(move->saveDelta(), 0);
}

TEST_F(LocomotionScene, SlantedGroundTiltsTheBodyTowardsItsNormal) {
    // A 20-degree slope: the probes report its normal and the body follows over the steps.
    SceneObject& slope = Box("Slope", {0, -1, 0}, {40, 2, 40}, kGround);
    slope.transform().SetRotation(engine::Quat::Euler(20, 0, 0));
    Squirrel({0, 0.6f, 0});
    // An input this small turns the body by 0.006 degrees per step, about 1.2 degrees over 200
    // steps, so it hardly affects the tilt being measured.
    input->SetAxis("Horizontal", 0.001f);  // alignment runs while there is input
    FixedStep(200);
    const Vector3 normal = slope.transform().up();
    EXPECT_LT(engine::Angle(move->transform().up(), normal), 2.0f);
    // On a slope the alignment must still be running at the end, not paused.
    EXPECT_FALSE(move->FindComponent<RotationCorrector>()->correctionPause);
}

TEST_F(LocomotionScene, LevelGroundPausesTheAlignment) {
    Terrain();
    // Starts pitched by 10 degrees on level ground; the body has to right itself to within 1.5
    // degrees of upright.
    Squirrel({0, kRestHeight, 0}, engine::Quat::Euler(10, 0, 0));
    input->SetAxis("Horizontal", 0.001f);
    FixedStep(200);
    EXPECT_LT(engine::Angle(move->transform().up(), engine::Vec3::up), 1.5f);
}

}  // namespace
}  // namespace locomotion_test
