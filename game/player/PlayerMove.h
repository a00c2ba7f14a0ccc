#pragma once

#include "engine/animation/AnimatorParameterId.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

class RotationCorrector;

// The squirrel's locomotion in the fixed step: turning, running, climbing trunks, jumping,
// falling and gliding, through the character controller of its object. Horizontal speeds are
// units per second; the vertical speed is a displacement per physics step.
class PlayerMove : public engine::Component {
public:
    static constexpr int kGroundLayer = 8;
    static constexpr int kTrunkLayer = 14;

    engine::Ref<engine::SceneObject> wingsObj;
    float maxFlySpeed = 20;
    float minFlySpeed = 3;
    float flySpeedInc = 0.3f;
    float maxFlyRot = 20;
    float changeRunValue = 0.9f;
    float changeIdleValue = 30;
    float moveSpeed = 10;
    float gravity = -0.9f;
    float rotSpeed = 300;
    float jumpSpeed = 15;
    float terminalVelocity = -2.7f;
    bool isMoved = false;
    bool needCorrection = true;
    // Written by the HUD's touch joystick, each component in -1..1.
    engine::Vector2 joystickDir{0, 0};
    // Ground or trunk within 0.1 below the capsule.
    bool hitGround = false;
    // Ground or trunk within 0.4 below the capsule.
    bool grounded = true;
    bool treeClimbEnabled = false;
    float treeClimbSpeed = 5;
    float treeClimpRotMultiplier = 0.7f;
    // Point inside the body from which the probes start.
    engine::Ref<engine::SceneObject> center;
    // Distance run or climbed between two footstep sounds.
    float strideLength = 1.5f;

    void Visit(engine::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFixedStep() override;

    void JumpButton();
    void OpenWings();

    // Where the probes start: `center`, or the capsule's centre without one.
    engine::Vector3 CenterPosition() const;
    bool WingsShown() const;

    float curFlySpeed() const { return curFlySpeed_; }
    float curFlyRot() const { return curFlyRot_; }
    float saveDelta() const { return saveDelta_; }
    float vertSpeed() const { return vertSpeed_; }
    bool jumping() const { return jumping_; }
    float jumpInterval() const { return jumpInterval_; }
    const engine::Vector3& movement() const { return movement_; }

private:
    struct Probe {
        bool hit = false;
        bool onTrunk = false;
    };

    Probe ProbeDown(float extraLength) const;
    float CapsuleRadius() const;
    float Tilt() const;
    bool ActionPaused() const;
    bool Sleeping() const;

    void Turn(float horizontal, float step);
    float InputSpeed(float vertical) const;
    float Glide(float forwardInput);
    void ApplyGlideTilt(float speed);
    void AirborneAnimation();
    void SupportedAnimation(float forwardInput, float speed, float tilt);
    void Land();
    void UpdateVerticalSpeed(bool jumpWentDown, float step);
    void MoveBy(const engine::Vector3& worldDisplacement);
    // Counts `distance` off the stride and sounds a step on what is underfoot at its end; no
    // distance (standing, in the air) starts the next stride afresh.
    void Footsteps(float distance);
    void SetWings(bool shown);
    void RaiseFlyEvent(bool start);
    void SetFlag(engine::AnimatorParameterId id, bool value);
    float Axis(const char* name) const;

    engine::Ref<engine::CharacterController> controller_;
    engine::Ref<engine::Animator> animator_;
    // The animator's parameters, looked up once.
    struct AnimatorParameters {
        engine::AnimatorParameterId idle, horIdle, move, horMove, fly, glide, climb, climbDown, sleep, speed;
    } parameters_;
    engine::Ref<RotationCorrector> corrector_;
    float curFlySpeed_ = 0;
    float curFlyRot_ = 0;
    float saveDelta_ = 0;
    float rotY_ = 0;
    float vertSpeed_ = 0;
    engine::Vector3 movement_{0};
    float jumpInterval_ = 0.2f;
    float jumpCooldown_ = 0;
    bool jumping_ = false;
    float strideLeft_ = 0;
    bool wingsShown_ = false;  // stands in for wingsObj when the scene gives none
};
