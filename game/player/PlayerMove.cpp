/*
 * Moves the player's body each fixed step: it turns from input, probes along the body's own down
 * axis, picks a forward speed for running, climbing or gliding, moves the controller, then probes
 * again and applies the vertical speed. The order matters, because hitGround is read after the
 * forward move and decides whether gravity acts or the fall ends. Jumps arrive per frame through
 * JumpButton and gliding starts through OpenWings; both work on state the fixed step left behind.
 * Pause and sleep are read from PlayerManager.
 */
#include "game/player/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/RotationCorrector.h"
#include "game/world/ISoundEffects.h"
#include "game/world/SeasonManager.h"

using engine::Vector3;

void PlayerMove::Visit(engine::FieldVisitor& v) {
    v.Field("wingsObj", wingsObj);
    v.Field("maxFlySpeed", maxFlySpeed);
    v.Field("minFlySpeed", minFlySpeed);
    v.Field("flySpeedInc", flySpeedInc);
    v.Field("maxFlyRot", maxFlyRot);
    v.Field("changeRunValue", changeRunValue);
    v.Field("changeIdleValue", changeIdleValue);
    v.Field("moveSpeed", moveSpeed);
    v.Field("gravity", gravity);
    v.Field("rotSpeed", rotSpeed);
    v.Field("jumpSpeed", jumpSpeed);
    v.Field("terminalVelocity", terminalVelocity);
    v.Field("needCorrection", needCorrection);
    v.Field("treeClimbSpeed", treeClimbSpeed);
    v.Field("treeClimpRotMultiplier", treeClimpRotMultiplier);
    v.Field("center", center);
    v.Field("strideLength", strideLength);
}

void PlayerMove::OnFirstFrame() {
    controller_ = FindComponent<engine::CharacterController>();
    animator_ = FindComponent<engine::Animator>();
    corrector_ = FindComponent<RotationCorrector>();
    if (engine::Animator* a = animator_.get())
        parameters_ = {a->ParameterId("idle"),    a->ParameterId("horIdle"),   a->ParameterId("move"),
                       a->ParameterId("horMove"), a->ParameterId("fly"),       a->ParameterId("glide"),
                       a->ParameterId("climb"),   a->ParameterId("climbDown"), a->ParameterId("sleep"),
                       a->ParameterId("speed")};
    wingsShown_ = wingsObj && wingsObj->activeFlag();
    SetFlag(parameters_.idle, true);
}

void PlayerMove::OnFrame() {
    if (world().GetSystem<engine::Input>().ButtonWentDown("Jump")) JumpButton();
}

void PlayerMove::OnFixedStep() {
    const float step = time().frameTime();
    const float horizontal = Axis("Horizontal");
    const float vertical = Axis("Vertical");
    const float forwardInput = vertical + joystickDir.y;
    const bool jumpWentDown = world().GetSystem<engine::Input>().ButtonWentDown("Jump");

    // Off the ground Turn runs without any input too, because it also calls the rotation
    // corrector.
    if (horizontal != 0 || vertical != 0 || !hitGround || joystickDir != engine::Vector2(0)) Turn(horizontal, step);

    // The longer 0.4 reach keeps small gaps from counting as flight; the 0.1 probe further down
    // decides when falling stops.
    const Probe support = ProbeDown(0.4f);
    grounded = support.hit;
    treeClimbEnabled = support.onTrunk;
    const float tilt = Tilt();
    SetFlag(parameters_.climb, grounded && treeClimbEnabled);
    SetFlag(parameters_.climbDown, grounded && treeClimbEnabled && forwardInput < 0);
    SetFlag(parameters_.sleep, Sleeping());

    float speed = !WingsShown() && !Sleeping() ? InputSpeed(vertical) : 0.0f;
    // A pause stops forward motion and skips both branches below, so open wings and the fly flag
    // keep their state until it ends.
    if (ActionPaused()) {
        speed = 0;
    } else if (!grounded && tilt < maxFlyRot + 2) {
        // The limit lies 2 beyond maxFlyRot, so with 20 a full glide tilt still counts as flight,
        // while a body tilted 22 or more is handled as supported even with nothing beneath it.
        AirborneAnimation();
        if (WingsShown()) speed = Glide(forwardInput);
    } else {
        curFlyRot_ = 0;
        SetFlag(parameters_.fly, false);
        if (WingsShown()) Land();
        SupportedAnimation(forwardInput, speed, tilt);
    }

    if (!Sleeping()) MoveBy(transform().DirectionToWorld(Vector3(0, 0, speed * step)));
    Footsteps(grounded && !WingsShown() && !Sleeping() ? std::abs(speed) * step : 0.0f);
    hitGround = ProbeDown(0.1f).hit;
    UpdateVerticalSpeed(jumpWentDown, step);
    // OpenWings takes this as its first speed, so a glide begins at the speed of the last step.
    saveDelta_ = speed;
    isMoved = speed != 0;
}

void PlayerMove::JumpButton() {
    if (!(hitGround || grounded) || ActionPaused()) return;
    jumpCooldown_ = 0;
    jumping_ = true;
    vertSpeed_ = std::max(jumpSpeed, terminalVelocity);
    MoveBy(transform().DirectionToWorld(Vector3(0, vertSpeed_, 0)));
}

void PlayerMove::OpenWings() {
    // AirborneAnimation sets this flag, so it tells whether the player is in the air; without an
    // animator the wings stay shut. A second call during a glide neither resets the speed nor
    // raises the event again.
    const bool flying = animator_ ? animator_->GetFlag(parameters_.fly) : false;
    if (!flying) return;
    if (!WingsShown()) {
        curFlySpeed_ = saveDelta_;
        RaiseFlyEvent(true);
    }
    SetWings(true);
}

Vector3 PlayerMove::CenterPosition() const {
    if (center) return center->transform().position();
    if (controller_) return transform().position() + controller_->center() * transform().worldScale();
    return transform().position();
}

void PlayerMove::Footsteps(float distance) {
    if (distance <= 0) {
        strideLeft_ = strideLength * 0.5f;  // the first paw lands soon after setting off
        return;
    }
    strideLeft_ -= distance;
    if (strideLeft_ > 0) return;
    // Adding the stride keeps the overshoot: with 0.1 left and 0.2 covered, the remainder is -0.1
    // and the next step sounds after 1.4 rather than 1.5.
    strideLeft_ += strideLength;
    ISoundEffects* sound = ISoundEffects::Of(world());
    if (!sound) return;
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
    sound->PlayFootstep(FootstepSurfaceOf(treeClimbEnabled, player && player->insideHouse,
                                          seasons && seasons->curSeason == SeasonManager::Season::WINTER));
}

bool PlayerMove::WingsShown() const { return wingsObj ? wingsObj->activeFlag() : wingsShown_; }

// The ray follows the body's own down axis rather than the world's, so a body aligned to a trunk
// finds the trunk under its feet. It starts at the centre, hence the capsule radius is added to
// the wanted clearance.
PlayerMove::Probe PlayerMove::ProbeDown(float extraLength) const {
    engine::RayHit hit;
    Probe probe;
    probe.hit =
        engine::Physics(world()).Raycast(CenterPosition(), -transform().up(), hit, CapsuleRadius() + extraLength,
                                         engine::LayerMaskOf(kGroundLayer, kTrunkLayer));
    probe.onTrunk = probe.hit && hit.sceneObject().layer() == kTrunkLayer;
    return probe;
}

float PlayerMove::CapsuleRadius() const { return controller_ ? controller_->radius() : 0.0f; }

float PlayerMove::Tilt() const { return engine::Angle(transform().up(), engine::Vec3::up); }

bool PlayerMove::ActionPaused() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    return player && player->actionPause;
}

bool PlayerMove::Sleeping() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    return player && player->sleeping;
}

void PlayerMove::Turn(float horizontal, float step) {
    if (!ActionPaused() && !Sleeping()) {
        const float m = treeClimbEnabled ? treeClimpRotMultiplier : 1.0f;
        const bool level = corrector_ && corrector_->correctionPause;
        const Vector3 axis = level ? engine::Vec3::up : transform().up();
        const Vector3 pivot = transform().position();
        const float keys = m * horizontal * rotSpeed * step;
        // Squaring with the sign kept softens small stick movements: 0.5 gives 0.25 of the full
        // rate and -0.5 gives -0.25.
        const float stick = m * step * rotSpeed * (joystickDir.x * std::fabs(joystickDir.x));
        transform().RotateAround(pivot, axis, keys);
        transform().RotateAround(pivot, axis, stick);
        rotY_ = keys + stick;
    }
    if (needCorrection && corrector_) corrector_->Correction();
}

// Input is scaled by moveSpeed and then limited by the surface's top speed, so with 10 and 5 a
// half push already climbs at full speed. Backing up is capped at half: -5 on the ground, -2.5 on
// a trunk. Keys and stick add up, and the clamp bounds their sum.
float PlayerMove::InputSpeed(float vertical) const {
    const float c = vertical * moveSpeed + moveSpeed * joystickDir.y;
    const float top = treeClimbEnabled ? treeClimbSpeed : moveSpeed;
    return engine::Scalar::Clamp(c, -0.5f * top, top);
}

// The increments apply per call, not per second. Braking stops at minFlySpeed, and a slower start
// rises to it even when the player holds back: from 0 with 0.3 per call, 3 is reached in about ten
// calls. A backward start is raised to 0 by the clamp.
float PlayerMove::Glide(float forwardInput) {
    if (forwardInput > 0) {
        curFlySpeed_ += flySpeedInc;
    } else if (forwardInput < 0 && curFlySpeed_ > minFlySpeed) {
        curFlySpeed_ = std::max(curFlySpeed_ - flySpeedInc, minFlySpeed);
    } else if (curFlySpeed_ < minFlySpeed) {
        curFlySpeed_ = std::min(curFlySpeed_ + flySpeedInc, minFlySpeed);
    }
    curFlySpeed_ = engine::Scalar::Clamp(curFlySpeed_, 0.0f, maxFlySpeed);
    ApplyGlideTilt(curFlySpeed_);
    return curFlySpeed_;
}

// Closes 1% of the remaining gap per call toward a target proportional to speed, which is 10 at
// half of maxFlySpeed with maxFlyRot 20. curFlyRot_ records the turns applied so far, so it and
// the transform must change together.
void PlayerMove::ApplyGlideTilt(float speed) {
    if (!corrector_ || !corrector_->correctionPause || maxFlySpeed == 0) return;
    const float target = maxFlyRot * speed / maxFlySpeed;
    const float change = (target - curFlyRot_) * 0.01f;
    curFlyRot_ += change;
    transform().Rotate(engine::Vec3::right, change, engine::Space::Self);
}

void PlayerMove::AirborneAnimation() {
    SetFlag(parameters_.idle, false);
    SetFlag(parameters_.horIdle, false);
    SetFlag(parameters_.move, false);
    SetFlag(parameters_.horMove, false);
    SetFlag(parameters_.fly, true);
}

// Backward motion and weaker forward input share horMove; only input above changeRunValue selects
// move. The speed parameter is a fraction of the top speed, 1 at a full run and 0.5 when backing
// at the limit.
void PlayerMove::SupportedAnimation(float forwardInput, float speed, float tilt) {
    if (forwardInput == 0) {
        const bool onSlant = tilt > changeIdleValue;
        SetFlag(parameters_.move, false);
        SetFlag(parameters_.horMove, false);
        SetFlag(parameters_.horIdle, onSlant);
        SetFlag(parameters_.idle, !onSlant);
        return;
    }
    const float top = treeClimbEnabled ? treeClimbSpeed : moveSpeed;
    if (animator_) animator_->SetNumber(parameters_.speed, top != 0 ? std::fabs(speed / top) : 0.0f);
    const bool run = forwardInput > changeRunValue;
    SetFlag(parameters_.idle, false);
    SetFlag(parameters_.horIdle, false);
    SetFlag(parameters_.move, run);
    SetFlag(parameters_.horMove, !run);
}

void PlayerMove::Land() {
    RaiseFlyEvent(false);
    SetWings(false);
}

// The speed is itself a displacement per call, so only gravity is scaled by the step: at -0.9 and
// a 0.02 s step it changes by -0.018 per call and takes 150 calls to go from 0 to -2.7.
void PlayerMove::UpdateVerticalSpeed(bool jumpWentDown, float step) {
    if (!hitGround) {
        vertSpeed_ = std::max(vertSpeed_ + gravity * step, terminalVelocity);
    } else if (!jumpWentDown) {
        // Just after takeoff the probe can still touch the ground. The jump speed is therefore
        // kept until jumpCooldown_ reaches jumpInterval_; from then on ground contact ends the
        // jump and zeroes it.
        if (!jumping_) {
            vertSpeed_ = 0;
        } else if (jumpCooldown_ >= jumpInterval_) {
            jumping_ = false;
            vertSpeed_ = 0;
        }
    }
    if (jumping_) jumpCooldown_ += step;
    vertSpeed_ = std::min(std::max(vertSpeed_, terminalVelocity), jumpSpeed);
    MoveBy(transform().DirectionToWorld(Vector3(0, vertSpeed_, 0)));
}

void PlayerMove::MoveBy(const Vector3& worldDisplacement) {
    movement_ = worldDisplacement;
    if (controller_) controller_->Move(worldDisplacement);
}

void PlayerMove::SetWings(bool shown) {
    wingsShown_ = shown;
    SetFlag(parameters_.glide, shown);
    if (wingsObj) wingsObj->Activate(shown);
}

void PlayerMove::RaiseFlyEvent(bool start) {
    const AchievementsEvent e = start ? AchievementsEvent::FLY_START : AchievementsEvent::FLY_END;
    const std::any position = transform().position();
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (player && player->achieveEventAction) player->achieveEventAction(e, position, {});
}

void PlayerMove::SetFlag(engine::AnimatorParameterId id, bool value) {
    if (animator_) animator_->SetFlag(id, value);
}

float PlayerMove::Axis(const char* name) const { return world().GetSystem<engine::Input>().AxisValue(name); }
