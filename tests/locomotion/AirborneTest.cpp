/*
 * Drives the squirrel through jumps, falls, glides and landings, and checks its speeds, positions,
 * raised events and animator values. A test places the squirrel, sets input axes or the joystick,
 * advances with FixedStep, and reads the results from the movement component. The order of calls
 * matters: ground tests run a few steps first so that the squirrel is standing before it jumps or
 * tries its wings, while glide tests run one step with input because the speed reached there is
 * carried into the glide.
 */
#include <algorithm>

#include "tests/locomotion/LocomotionScene.h"

namespace locomotion_test {
namespace {

// The parameter is the jump speed, which is also the height gained by the press itself.
class JumpLift : public LocomotionScene, public ::testing::WithParamInterface<float> {};

// The vertical speed is a displacement per physics step, not per second.
TEST_P(JumpLift, LiftsByJumpSpeedAtOnceThenLosesGravityPerStep) {
    Terrain();
    Squirrel({0, kRestHeight, 0});
    move->jumpSpeed = GetParam();
    FixedStep(3);
    const float y0 = SquirrelPosition().y;
    // No step runs between the press and the check, so the lift must come from JumpButton itself
    // and not from the next physics step.
    move->JumpButton();
    EXPECT_NEAR(SquirrelPosition().y - y0, GetParam(), 1e-3f);
    EXPECT_TRUE(move->jumping());

    const float y1 = SquirrelPosition().y;
    FixedStep();
    // With a jump speed of 4, gravity -0.9 and a 0.02 s step, this is 4 - 0.018 = 3.982, and the
    // body must rise by that same amount.
    const float expected = GetParam() + move->gravity * kStep;
    EXPECT_NEAR(move->vertSpeed(), expected, 1e-5f);
    EXPECT_NEAR(SquirrelPosition().y - y1, expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Locomotion, JumpLift, ::testing::Values(15.0f, 4.0f));

TEST_F(LocomotionScene, JumpKeyJumpsAndTheJumpIsRefusedDuringAnActionPause) {
    Terrain();
    Squirrel({0, kRestHeight, 0});
    FixedStep(3);
    player->actionPause = true;
    input->Tap("Jump");
    FixedStep();
    EXPECT_FALSE(move->jumping());
    EXPECT_NEAR(SquirrelPosition().y, kRestHeight, 0.01f);

    player->actionPause = false;
    input->Tap("Jump");
    FixedStep();
    EXPECT_TRUE(move->jumping());
    // The tolerance of 0.05 is wider than the 0.018 that one step of gravity can take away.
    EXPECT_NEAR(SquirrelPosition().y, kRestHeight + move->jumpSpeed, 0.05f);
}

TEST_F(LocomotionScene, LandingWithinTheJumpIntervalDoesNotStopTheJump) {
    Terrain();
    Squirrel({0, kRestHeight, 0});
    FixedStep(3);
    // A jump so small that the ground probe keeps finding the ground.
    move->jumpSpeed = 0.002f;
    move->JumpButton();
    // Adding 0.5 before the cast rounds to the nearest step; plain truncation would lose one if
    // the division came out slightly below a whole number.
    const int intervalSteps = static_cast<int>(move->jumpInterval() / kStep + 0.5f);
    for (int i = 0; i < intervalSteps; ++i) {
        FixedStep();
        ASSERT_TRUE(move->hitGround);
        ASSERT_TRUE(move->jumping()) << "step " << i;
        // While the interval lasts, the speed keeps its starting value: gravity does not reduce
        // it, and the ground that is still being found does not clear it.
        ASSERT_FLOAT_EQ(move->vertSpeed(), 0.002f) << "step " << i;
    }
    // Once the interval is over, contact with the ground counts as a landing, which ends the jump
    // and clears the vertical speed.
    FixedStep(2);
    EXPECT_FALSE(move->jumping());
    EXPECT_EQ(move->vertSpeed(), 0);
}

// The expected speed is the displacement made in the last of the given steps.
struct FallCase {
    int steps;
    float expectedSpeed;
};

class Falling : public LocomotionScene, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Falling, GainsGravityTimesStepPerStepDownToTerminalVelocity) {
    Terrain();
    // The longest case drops about 339 units: 203.85 while gaining speed over 150 steps, then 50 *
    // 2.7 = 135. Starting at 400 keeps the squirrel off the ground throughout.
    Squirrel({0, 400, 0});
    // All steps but the last run here, so that the last one's displacement can be measured alone.
    // For the one-step case this is zero steps.
    FixedStep(GetParam().steps - 1);
    const float y = SquirrelPosition().y;
    FixedStep();
    EXPECT_NEAR(move->vertSpeed(), GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(SquirrelPosition().y - y, GetParam().expectedSpeed, 1e-3f);
    EXPECT_FALSE(move->grounded);
}

// gravity -0.9 over 0.02 s steps: -0.018 per step, never below -2.7.
INSTANTIATE_TEST_SUITE_P(Locomotion, Falling,
                         ::testing::Values(FallCase{1, -0.018f}, FallCase{10, -0.18f}, FallCase{100, -1.8f},
                                           FallCase{150, -2.7f}, FallCase{200, -2.7f}));

// Vertical and joystickY apply only after the wings are open; expectedSpeed is the glide speed
// after the given number of steps.
struct GlideCase {
    const char* name;
    float takeOffInput;  // "Vertical" of the step before the wings open
    float vertical;
    float joystickY;
    int steps;
    float expectedSpeed;
};

class GlideSpeed : public LocomotionScene, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(GlideSpeed, FollowsTheForwardInput) {
    const GlideCase& c = GetParam();
    Terrain();
    Squirrel({0, 300, 0});
    input->SetAxis("Vertical", c.takeOffInput);
    FixedStep();
    move->OpenWings();
    // The glide takes over the forward speed of the step before, with no jump in between: input 1
    // enters at 10 and input 0.1 at 1.
    EXPECT_FLOAT_EQ(move->curFlySpeed(), move->saveDelta());
    input->SetAxis("Vertical", c.vertical);
    move->joystickDir = {0, c.joystickY};
    FixedStep(c.steps);

    EXPECT_TRUE(move->WingsShown());
    EXPECT_NEAR(move->curFlySpeed(), c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(move->saveDelta(), c.expectedSpeed, 1e-4f);
}

// The speed changes by 0.3 per step. Five backward steps from 10 give 8.5, three idle steps from 1
// give 1.9, and five forward steps from 10 give 11.5. Idle or backward input brings a slow glide
// up to the cruise speed of 3, backward input brings a fast one down to it, and forward input
// stops at 20. The long cases run well past the limit to show that it holds.
INSTANTIATE_TEST_SUITE_P(Locomotion, GlideSpeed,
                         ::testing::Values(GlideCase{"FastNoInputKeepsSpeed", 1, 0, 0, 5, 10},
                                           GlideCase{"FastBackwardSlows", 1, -1, 0, 5, 8.5f},
                                           GlideCase{"FastBackwardStopsAtCruise", 1, -1, 0, 40, 3},
                                           GlideCase{"StickBackwardSlows", 1, 0, -0.5f, 5, 8.5f},
                                           GlideCase{"SlowNoInputRises", 0.1f, 0, 0, 3, 1.9f},
                                           GlideCase{"SlowNoInputStopsAtCruise", 0.1f, 0, 0, 20, 3},
                                           GlideCase{"SlowBackwardRisesToCruise", 0.1f, -1, 0, 20, 3},
                                           GlideCase{"ForwardSpeedsUp", 1, 1, 0, 5, 11.5f},
                                           GlideCase{"ForwardStopsAtTopSpeed", 1, 1, 0, 60, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The glide opens at 10 and gains 0.3 in its first step, hence 10.3 below. One percent of the
// 10.3-degree target is 0.103 degrees.
TEST_F(LocomotionScene, GlideTiltFollowsSpeedOnePercentPerStep) {
    Terrain();
    Squirrel({0, 300, 0});
    input->SetAxis("Vertical", 1);
    FixedStep();
    move->OpenWings();
    FixedStep();
    // 10.3 of 20: target tilt 10.3 degrees, 1 % of it applied.
    EXPECT_NEAR(move->curFlyRot(), 0.01f * 20 * 10.3f / 20, 1e-4f);
    // The body starts upright, so its angle to world up must equal the reported tilt.
    EXPECT_NEAR(engine::Angle(move->transform().up(), engine::Vec3::up), move->curFlyRot(), 0.01f);
}

TEST_F(LocomotionScene, OpenWingsOnTheGroundDoesNothing) {
    Terrain();
    Squirrel({0, kRestHeight, 0});
    FixedStep(3);
    move->OpenWings();
    EXPECT_FALSE(move->WingsShown());
    EXPECT_FALSE(wings->activeFlag());
    EXPECT_TRUE(events.empty());
}

TEST_F(LocomotionScene, AGlideRaisesFlyStartAndFlyEndOnceEach) {
    Terrain();
    // Low enough for the glide to reach the ground within the step limit of the loop below.
    Squirrel({0, 3, 0});
    input->SetAxis("Vertical", 1);
    FixedStep();
    const Vector3 openedAt = SquirrelPosition();
    move->OpenWings();
    // A second call with the wings already open must not raise another FLY_START.
    move->OpenWings();
    EXPECT_TRUE(wings->activeFlag());
    // The step limit keeps a glide that never lands from hanging the test; the assertion after it
    // then reports the failure.
    for (int i = 0; i < 300 && !move->grounded; ++i) FixedStep();
    ASSERT_TRUE(move->grounded);
    // Extra steps on the ground would bring out a FLY_END raised again after landing.
    FixedStep(10);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].e, AchievementsEvent::FLY_START);
    EXPECT_LT(engine::Distance(events[0].position, openedAt), 1e-4f);
    EXPECT_EQ(events[1].e, AchievementsEvent::FLY_END);
    EXPECT_LT(events[1].position.y, openedAt.y);
    EXPECT_GT(events[1].position.z, openedAt.z + 1) << "the glide carried the squirrel forward";
    EXPECT_FALSE(wings->activeFlag());
    EXPECT_FALSE(animator->GetFlag("fly"));
}

// One row of input and expected animator state. Exactly one of the five flags is true in each row.
struct AnimCase {
    const char* name;
    enum Place { GROUND, AIR, TRUNK } place;
    float vertical;
    bool idle, horIdle, move, horMove, fly;
    float speed;  // checked when there is forward input
};

class AnimatorParameters : public LocomotionScene, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(AnimatorParameters, FollowThePlaceAndTheInput) {
    const AnimCase& c = GetParam();
    Terrain();
    if (c.place == AnimCase::TRUNK) {
        Trunk();
        Squirrel(OnTrunkAt(10), OnTrunkFace());
    } else {
        // From a height of 50 the squirrel is still falling after the three steps below.
        Squirrel({0, c.place == AnimCase::AIR ? 50.0f : kRestHeight, 0});
    }
    input->SetAxis("Vertical", c.vertical);
    FixedStep(3);

    EXPECT_EQ(animator->GetFlag("idle"), c.idle);
    EXPECT_EQ(animator->GetFlag("horIdle"), c.horIdle);
    EXPECT_EQ(animator->GetFlag("move"), c.move);
    EXPECT_EQ(animator->GetFlag("horMove"), c.horMove);
    EXPECT_EQ(animator->GetFlag("fly"), c.fly);
    // Backward input is checked too; in the air the speed parameter is left unchecked even with
    // input.
    if (c.vertical != 0 && c.place != AnimCase::AIR) {
        EXPECT_NEAR(animator->GetNumber("speed"), c.speed, 1e-4f);
    }
}

// The speed parameter is the size of the forward speed as a share of the top speed on that
// surface. On the trunk, input 0.3 gives 3 of 5 units per second, so 0.6; on the ground, full
// backward input gives 5 of 10, so 0.5.
INSTANTIATE_TEST_SUITE_P(
    Locomotion, AnimatorParameters,
    ::testing::Values(AnimCase{"GroundIdle", AnimCase::GROUND, 0, true, false, false, false, false, 0},
                      AnimCase{"GroundRun", AnimCase::GROUND, 1, false, false, true, false, false, 1},
                      AnimCase{"GroundWalk", AnimCase::GROUND, 0.5f, false, false, false, true, false, 0.5f},
                      AnimCase{"GroundBackward", AnimCase::GROUND, -1, false, false, false, true, false, 0.5f},
                      AnimCase{"Air", AnimCase::AIR, 0, false, false, false, false, true, 0},
                      AnimCase{"AirWithInput", AnimCase::AIR, 1, false, false, false, false, true, 0},
                      AnimCase{"TrunkIdle", AnimCase::TRUNK, 0, false, true, false, false, false, 0},
                      AnimCase{"TrunkRun", AnimCase::TRUNK, 1, false, false, true, false, false, 1},
                      AnimCase{"TrunkWalk", AnimCase::TRUNK, 0.3f, false, false, false, true, false, 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace locomotion_test
