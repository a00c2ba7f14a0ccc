#include "game/autoplay/AutoplaySteering.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavigationSystem.h"

namespace {

constexpr float kDegrees = 57.2957795f;
constexpr float kCornerReach = 0.8f;    // a path corner counts as passed this close
constexpr float kTurnStep = 0.12f;      // most the turn axis changes in one frame
constexpr float kRunStep = 0.06f;       // most the run axis changes in one frame
constexpr float kFullTurnDegrees = 50;  // heading error that turns at full rate
constexpr float kSlowDownDegrees = 70;  // beyond this heading error the squirrel barely runs
constexpr float kMinHeadway = 0.7f;     // metres gained per progress check below which it is stuck
constexpr int kSideStepFrames = 40;
constexpr int kBackUpFrames = 25;
constexpr float kMinDescent = 0.3f;  // metres a trunk is backed down per check below which it is stuck at its foot
constexpr int kTurnAwayFrames = 90;
constexpr float kClimbReach = 4;    // a target above within this across is climbed to
constexpr float kNoseDown = -0.5f;  // forward's height at which the nose points down a trunk

float Horizontal(const engine::Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

float AutoplaySteering::HeadingError(const engine::Vector3& from, const engine::Vector3& forward,
                                     const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    if (Horizontal(d) < 1e-4f || Horizontal(forward) < 1e-4f) return 0;
    float error = (std::atan2(d.x, d.z) - std::atan2(forward.x, forward.z)) * kDegrees;
    while (error > 180) error -= 360;
    while (error < -180) error += 360;
    return error;
}

float AutoplaySteering::Ease(float current, float wanted, float step) {
    return current + std::clamp(wanted - current, -step, step);
}

void AutoplaySteering::SetTarget(const engine::Vector3& target, float arriveRadius, bool direct) {
    const bool moved = !hasTarget_ || glm::distance(target, target_) > 1.0f || direct != direct_;
    target_ = target;
    arriveRadius_ = arriveRadius;
    direct_ = direct;
    hasTarget_ = true;
    if (!moved) return;
    arrived_ = gaveUp_ = false;
    corners_.clear();
    corner_ = 0;
    framesSincePath_ = kRepathFrames;  // path on the next frame
    framesOnTarget_ = framesSinceCheck_ = 0;
    bestDistance_ = 1e9f;
    stuckCount_ = sideStepFrames_ = backUpFrames_ = 0;
    framesDescending_ = turnAwayFrames_ = 0;
}

void AutoplaySteering::Clear() {
    hasTarget_ = arrived_ = gaveUp_ = false;
    corners_.clear();
}

void AutoplaySteering::Repath(const engine::Vector3& from, const engine::NavigationSystem* navigation) {
    framesSincePath_ = 0;
    corners_.clear();
    corner_ = 0;
    if (!direct_ && navigation && navigation->hasNavMesh()) {
        ++pathQueries_;
        if (navigation->FindPath(from, target_, path_) != engine::RouteStatus::Unreachable) corners_ = path_.corners();
    }
    // Off the mesh (a hollow's inside, a trunk, a far target): straight at it.
    if (corners_.empty()) corners_.push_back(target_);
    // The path ends on the mesh; the last stretch goes to the target itself.
    if (Horizontal(corners_.back() - target_) > 0.3f) corners_.push_back(target_);
}

engine::Vector3 AutoplaySteering::NextCorner(const engine::Vector3& from) {
    while (corner_ + 1 < corners_.size() && Horizontal(corners_[corner_] - from) < kCornerReach) ++corner_;
    return corners_[corner_];
}

// What a trunk climbs to: a target over it, not one off across the ground at the same height.
bool AutoplaySteering::TargetAbove(const Body& body) const {
    return target_.y > body.position.y + 0.5f && Horizontal(target_ - body.position) < kClimbReach;
}

// Backing down a trunk that it no longer descends (its foot, a root): it turns until the nose
// points down and runs off head first.
void AutoplaySteering::TrunkDescent(const Body& body, float frameSeconds) {
    const bool descending = body.onTrunk && !TargetAbove(body);
    if (!descending) {
        framesDescending_ = 0;
        return;
    }
    if (frameSeconds <= 0) return;
    if (framesDescending_++ == 0) descentFrom_ = body.position.y;
    if (framesDescending_ < kProgressFrames) return;
    if (descentFrom_ - body.position.y < kMinDescent && turnAwayFrames_ == 0) turnAwayFrames_ = kTurnAwayFrames;
    framesDescending_ = 0;
}

AutoplaySteering::Output AutoplaySteering::Rest() {
    horizontal_ = Ease(horizontal_, 0, kTurnStep);
    vertical_ = Ease(vertical_, 0, kRunStep * 2);
    return {horizontal_, vertical_};
}

AutoplaySteering::Output AutoplaySteering::Steer(const Body& body, const engine::NavigationSystem* navigation,
                                                 float frameSeconds) {
    if (!hasTarget_ || arrived_ || gaveUp_) return Rest();
    const float distance = Horizontal(target_ - body.position);
    if (distance <= arriveRadius_ && std::fabs(target_.y - body.position.y) < 3.0f + arriveRadius_) {
        arrived_ = true;
        return Rest();
    }
    if (frameSeconds > 0) ++framesOnTarget_;
    if (static_cast<float>(framesOnTarget_) * (1.0f / 60.0f) > giveUpSeconds) {
        gaveUp_ = true;
        return Rest();
    }
    if (++framesSincePath_ >= kRepathFrames || corners_.empty()) Repath(body.position, navigation);

    Output out;
    // Headway: every second, has it come closer than ever before?
    // Climbing, the way goes up, not across: the headway check waits for the top.
    if (body.onTrunk) framesSinceCheck_ = 0;
    TrunkDescent(body, frameSeconds);
    if (frameSeconds > 0 && ++framesSinceCheck_ >= kProgressFrames) {
        framesSinceCheck_ = 0;
        if (distance > bestDistance_ - kMinHeadway) {
            ++stuckCount_;
            switch (stuckCount_ % 3) {
                case 1: backUpFrames_ = kBackUpFrames; break;
                case 2:
                    sideStepFrames_ = kSideStepFrames;
                    sideStepSign_ = (stuckCount_ / 3) % 2 == 0 ? 1.0f : -1.0f;
                    break;
                default: framesSincePath_ = kRepathFrames; break;
            }
        } else {
            stuckCount_ = 0;
        }
        bestDistance_ = std::min(bestDistance_, distance);
    }

    float wantTurn = 0, wantRun = 0;
    if (backUpFrames_ > 0) {
        --backUpFrames_;
        wantRun = -0.6f;
    } else if (sideStepFrames_ > 0) {
        --sideStepFrames_;
        wantTurn = sideStepSign_;
        wantRun = 1;
    } else if (turnAwayFrames_ > 0) {
        // Turning about the trunk's normal until the nose points down, creeping on.
        --turnAwayFrames_;
        if (body.forward.y < kNoseDown) turnAwayFrames_ = 0;
        wantTurn = 1;
        wantRun = 0.3f;
    } else if (body.onTrunk) {
        // Up the trunk is forward with the nose up, backward with it down.
        const float up = body.forward.y >= 0 ? 1.0f : -1.0f;
        wantRun = TargetAbove(body) ? up : -up;
    } else {
        const engine::Vector3 corner = NextCorner(body.position);
        const float error = HeadingError(body.position, body.forward, corner);
        wantTurn = std::clamp(error / kFullTurnDegrees, -1.0f, 1.0f);
        const float aligned = std::clamp(1.0f - std::fabs(error) / kSlowDownDegrees, 0.0f, 1.0f);
        // Slow down for the last metres so that small targets are not overrun.
        const float near = std::clamp(distance / 2.5f, 0.35f, 1.0f);
        wantRun = std::max(aligned, 0.1f) * near;
    }
    horizontal_ = Ease(horizontal_, wantTurn, kTurnStep);
    vertical_ = Ease(vertical_, wantRun, kRunStep);
    out.horizontal = horizontal_;
    out.vertical = vertical_;
    return out;
}
