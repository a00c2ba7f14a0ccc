/*
 * Walks an object over a navigation mesh along a path's corners. SteerTo only records a request,
 * which ResolvePendingPath answers with a route, while SetPath takes a finished one. Tick then
 * adjusts the speed, moves location_ along the corners or lets it coast, derives velocity and
 * heading from the step made, and writes the transform. EnsurePlaced comes before work that needs
 * a location; it finds a new one after a mesh change, or when the object is no longer at written_,
 * where the agent last put it.
 */
#include "engine/navigation/NavAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

namespace {

// Moves by the agent itself are told from moves by others with this tolerance.
constexpr float kMovedTolerance = 1e-3f;
// Headings and rotations this close (cosine of the angle between them) count as the same.
constexpr float kSameHeading = 0.999999f;
// Compared with a quaternion dot product, the cosine of half the turn, so it lies closer to 1 than
// the limit for headings.
constexpr float kSameRotation = 0.9999999f;

Vector3 Horizontal(const Vector3& v) { return {v.x, 0, v.z}; }

// A root's world pose is its local pose, read here without the world pose's lookup.
Vector3 PositionOf(const Transform& t) { return t.parent() ? t.position() : t.localPosition(); }
Quaternion RotationOf(const Transform& t) { return t.parent() ? t.rotation() : t.localRotation(); }

}  // namespace

void NavAgent::Visit(FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("acceleration", acceleration);
    v.Field("angularSpeed", angularSpeed);
    v.Field("stopDistance", stopDistance);
    v.Field("autoBraking", autoBraking);
    v.Field("radius", radius);
    v.Field("height", height);
    v.Field("baseOffset", baseOffset);
    v.Field("updatePosition", updatePosition);
    v.Field("updateRotation", updateRotation);
}

void NavAgent::OnActivate() {
    system_ = &world().GetSystem<NavigationSystem>();
    system_->AddAgent(*this);
    // Marks the agent as unplaced, since its object may have moved while inactive.
    placedVersion_ = 0;
    EnsurePlaced(system_->navMesh(), system_->meshVersion());
}

void NavAgent::OnDeactivate() {
    DropPath();
    velocity_ = Vector3(0);
    currentSpeed_ = 0;
    location_ = {};
    if (system_) system_->RemoveAgent(*this);
    // While this is null, SteerTo, FindPath and Warp return false.
    system_ = nullptr;
}

bool NavAgent::SteerTo(const Vector3& target) {
    if (!system_ || !EnsurePlaced(system_->navMesh(), system_->meshVersion())) return false;
    destination_ = target;
    // A path already held stays in use until the answer comes.
    awaitingPath_ = true;
    requestFrame_ = world().time().frameCount();
    return true;
}

// Fills the caller's route only; the agent does not set off along it.
bool NavAgent::FindPath(const Vector3& target, NavRoute& path) {
    path.ClearCorners();
    if (!system_ || !EnsurePlaced(system_->navMesh(), system_->meshVersion())) return false;
    return system_->navMesh().FindPath(location_, target, path) != RouteStatus::Unreachable;
}

bool NavAgent::SetPath(const NavRoute& path) {
    // Withdraws a pending request, whose answer could otherwise replace this path.
    awaitingPath_ = false;
    if (!path.valid() || path.corners().empty()) {
        DropPath();
        return false;
    }
    path_ = path;
    destination_ = path.corners().back();
    holdsPath_ = true;
    // Corner 0 is the path's start, so the agent heads for corner 1. A path of one corner has
    // nothing left to walk and ends in the next step.
    SetNextCorner(1);
    return true;
}

void NavAgent::DropPath() {
    awaitingPath_ = false;
    // currentSpeed_ is left alone, so a moving agent coasts to a halt in Tick.
    holdsPath_ = false;
    // Creatures standing at a waypoint reset their path every frame.
    if (!path_.valid() && path_.corners().empty() && nextCorner_ == 0 && tailLength_ == 0) return;
    path_.ClearCorners();
    SetNextCorner(0);
}

// Path and speed are gone even if no place is found at the position.
bool NavAgent::Warp(const Vector3& position) {
    DropPath();
    currentSpeed_ = 0;
    velocity_ = Vector3(0);
    if (!system_ || !Place(system_->navMesh(), position)) return false;
    placedVersion_ = system_->meshVersion();
    return true;
}

// tailLength_ runs from the next corner to the end, without the way to that corner, so Tick need
// not sum the corners each frame. Corners at 0, 3, 7 and 12 on a line with index 1 give 4 + 5 = 9.
void NavAgent::SetNextCorner(std::size_t index) {
    nextCorner_ = index;
    tailLength_ = 0;
    const auto& corners = path_.corners();
    for (std::size_t i = nextCorner_ + 1; i < corners.size(); ++i) tailLength_ += Distance(corners[i - 1], corners[i]);
}

void NavAgent::ResolvePendingPath(const NavMesh& mesh, std::uint32_t meshVersion) {
    // The request counts as answered either way; on failure the earlier path is dropped too.
    awaitingPath_ = false;
    if (!EnsurePlaced(mesh, meshVersion) ||
        mesh.FindPath(location_, destination_, path_, pathEnd_) == RouteStatus::Unreachable) {
        DropPath();
        return;
    }
    holdsPath_ = true;
    SetNextCorner(1);
}

void NavAgent::Tick(const NavMesh& mesh, std::uint32_t meshVersion, float frameTime) {
    if (!EnsurePlaced(mesh, meshVersion)) return;
    // The step is divided by frameTime below, so a frame without time must leave here.
    if (frameTime <= 0) return;
    if (!holdsPath_ && currentSpeed_ == 0) {
        // Standing: no step, no turn; the object is only put back where the agent stands.
        velocity_ = Vector3(0);
        WriteTransform();
        return;
    }
    const Vector3 before = location_.position;
    if (holdsPath_) {
        // The speed and the step both need the length left: measured once.
        const auto& corners = path_.corners();
        const float toCorner = nextCorner_ < corners.size() ? Distance(location_.position, corners[nextCorner_]) : 0;
        // While a new route is awaited, the old path's end is not the goal: an infinite length
        // keeps the agent from braking for it.
        const float left = awaitingPath_                  ? std::numeric_limits<float>::infinity()
                           : nextCorner_ < corners.size() ? toCorner + tailLength_
                                                          : 0;
        currentSpeed_ = Scalar::StepTowards(currentSpeed_, TargetSpeed(left), acceleration * frameTime);
        FollowPath(mesh, currentSpeed_ * frameTime, left, toCorner);
    } else {
        currentSpeed_ = Scalar::StepTowards(currentSpeed_, 0.0f, acceleration * frameTime);
        Coast(mesh, currentSpeed_ * frameTime);
    }
    // Uses the distance really covered, so an agent held back by the mesh shows a lower velocity
    // than currentSpeed_. The heading is kept through a standstill.
    velocity_ = (location_.position - before) / frameTime;
    if (SqrMagnitude(Horizontal(velocity_)) > 1e-8f) heading_ = Normalized(Horizontal(velocity_));
    Turn(frameTime);
    WriteTransform();
}

bool NavAgent::EnsurePlaced(const NavMesh& mesh, std::uint32_t meshVersion) {
    if (placedVersion_ == meshVersion && location_.valid()) {
        // Moved from outside: continue from where the object now is.
        if (updatePosition) {
            const Vector3 at = PositionOf(transform());
            if (at != written_ && Distance(at, written_) > kMovedTolerance) Place(mesh, at - Vector3(0, baseOffset, 0));
        }
        return location_.valid();
    }
    // The path was found on another mesh version, or the agent had no location to follow it from.
    DropPath();
    if (!Place(mesh, transform().position() - Vector3(0, baseOffset, 0))) {
        placedVersion_ = 0;
        return false;
    }
    placedVersion_ = meshVersion;
    return true;
}

bool NavAgent::Place(const NavMesh& mesh, const Vector3& position) {
    // The search box never gets smaller than 1, 2, 1: radius 0.3 and height 1.8 give just that,
    // while radius 0.8 widens it to 1.6.
    const Vector3 extents(std::max(radius * 2, 1.0f), std::max(height, 2.0f), std::max(radius * 2, 1.0f));
    NavMesh::Location found;
    if (!mesh.FindLocation(position, extents, found)) {
        location_ = {};
        return false;
    }
    location_ = found;
    // Also records the point in written_, so that this snap to the mesh is not taken for an
    // outside move.
    WriteTransform();
    return true;
}

float NavAgent::TargetSpeed(float left) const {
    if (!holdsPath_ || halted_) return 0;
    // With acceleration 8, stopDistance 0.5 and 1.5 left, braking allows sqrt(2 * 8 * 1) = 4, used
    // when speed is higher.
    left -= stopDistance;
    if (left <= 0) return 0;
    if (!autoBraking) return speed;
    // The speed from which braking at `acceleration` stops exactly at the stopping distance.
    return std::min(speed, std::sqrt(2 * acceleration * left));
}

void NavAgent::FollowPath(const NavMesh& mesh, float travel, float left, float toCorner) {
    const auto& corners = path_.corners();
    // Braking in whole frames can leave too much speed, so the step itself is also cut at the
    // stopping distance.
    travel = std::min(travel, std::max(0.0f, left - stopDistance));
    Vector3 target = location_.position;
    const std::size_t first = nextCorner_;
    // One step may pass several corners. With travel 5 and corners 2 and then 4 apart, the first
    // uses up 2 and the remaining 3 cover three quarters of the next leg.
    while (travel > 0 && nextCorner_ < corners.size()) {
        const Vector3& corner = corners[nextCorner_];
        // toCorner was measured from the agent's position, so it holds for the first corner only.
        const float d = nextCorner_ == first ? toCorner : Distance(target, corner);
        if (d <= travel) {
            target = corner;
            travel -= d;
            ++nextCorner_;
        } else {
            // Here d exceeds travel, which is above 0, so the division is defined.
            target += (corner - target) * (travel / d);
            travel = 0;
        }
    }
    if (nextCorner_ != first) SetNextCorner(nextCorner_);
    if (target != location_.position) mesh.MoveAlongSurface(location_, target);
    // At the last corner the agent stops at once, instead of coasting past it.
    if (nextCorner_ >= corners.size()) {
        holdsPath_ = false;
        currentSpeed_ = 0;
    }
}

void NavAgent::Coast(const NavMesh& mesh, float travel) {
    if (travel <= 0) return;
    mesh.MoveAlongSurface(location_, location_.position + heading_ * travel);
}

void NavAgent::Turn(float frameTime) {
    // The limit is a squared speed: below 0.01 per second the direction is not worth turning to.
    if (!updateRotation || SqrMagnitude(Horizontal(velocity_)) < 1e-4f) return;
    // Walking straight keeps the heading: the target rotation is kept, and a figure already
    // facing it is left alone.
    if (glm::dot(heading_, turnHeading_) < kSameHeading) {
        turnHeading_ = heading_;
        turnTarget_ = Quat::RotationFacing(heading_);
    }
    const Quaternion current = RotationOf(transform());
    // A quaternion and its negative are the same rotation, hence the absolute value.
    if (std::fabs(glm::dot(current, turnTarget_)) >= kSameRotation) return;
    transform().SetRotation(Quat::RotateTowards(current, turnTarget_, angularSpeed * frameTime));
}

void NavAgent::WriteTransform() {
    // With updatePosition off the agent still moves over the mesh, but its object's position is
    // left to others.
    if (!updatePosition) return;
    const Vector3 at = location_.position + Vector3(0, baseOffset, 0);
    // An agent standing still leaves its object untouched (and so its colliders unsynced).
    if (at == written_ && PositionOf(transform()) == at) return;
    written_ = at;
    transform().SetPosition(written_);
}

}  // namespace engine
