#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavRoute.h"

namespace engine {

class NavigationSystem;

// Walks its object along paths on the world's navigation mesh. SteerTo queues a path
// request that is answered at the start of the next frame (awaitingPath until then); FindPath
// and SetPath work at once. The agent moves after OnFrame, accelerating to `speed`, braking to stop
// `stopDistance` short of the end, and stays on the mesh surface. A path is kept until it is
// reset or replaced, or the agent reaches its last corner.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stopDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object's height above the mesh surface
    bool updatePosition = true;
    bool updateRotation = true;

    void Visit(FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;

    // False when the agent is disabled or not on a mesh.
    bool SteerTo(const Vector3& target);
    // [out] path: the route from where the agent stands, without corners when there is none.
    // True for a complete or partial path.
    bool FindPath(const Vector3& target, NavRoute& path);
    // Copies `path` (the caller keeps its own). False (and the path reset) for an invalid or
    // empty path.
    bool SetPath(const NavRoute& path);
    void DropPath();
    // Moves the agent to the mesh point nearest `position`; drops its path.
    bool Warp(const Vector3& position);

    bool awaitingPath() const { return awaitingPath_; }
    bool holdsPath() const { return holdsPath_; }
    // The agent's own route: valid while the agent lives, its corners until the next path
    // request is answered, SetPath or DropPath.
    const NavRoute& path() const { return path_; }
    RouteStatus pathStatus() const { return path_.status(); }
    const Vector3& destination() const { return destination_; }
    // Along the path; infinite while a request is pending, 0 without a path.
    float distanceLeft() const {
        if (awaitingPath_) return std::numeric_limits<float>::infinity();
        if (!holdsPath_ || nextCorner_ >= path_.corners().size()) return 0;
        return Distance(location_.position, path_.corners()[nextCorner_]) + tailLength_;
    }
    const Vector3& velocity() const { return velocity_; }
    bool halted() const { return halted_; }
    void SetIsStopped(bool stopped) { halted_ = stopped; }
    bool isOnNavMesh() const { return location_.valid(); }

    // Driven by NavigationSystem, with its mesh and that mesh's version.
    std::int64_t requestFrame() const { return requestFrame_; }
    void ResolvePendingPath(const NavMesh& mesh, std::uint32_t meshVersion);
    void Tick(const NavMesh& mesh, std::uint32_t meshVersion, float frameTime);

private:
    bool EnsurePlaced(const NavMesh& mesh, std::uint32_t meshVersion);
    bool Place(const NavMesh& mesh, const Vector3& position);
    // `left`: the length of the path left; `toCorner`: the distance to the next corner.
    float TargetSpeed(float left) const;
    void FollowPath(const NavMesh& mesh, float travel, float left, float toCorner);
    void Coast(const NavMesh& mesh, float travel);
    void Turn(float frameTime);
    void WriteTransform();
    // Sets the next corner and the length of the path beyond it.
    void SetNextCorner(std::size_t index);

    NavigationSystem* system_ = nullptr;
    NavMesh::Location location_;
    NavMesh::Location pathEnd_;  // where the last path request's end was found
    std::uint32_t placedVersion_ = 0;
    NavRoute path_;
    std::size_t nextCorner_ = 0;
    float tailLength_ = 0;  // from the next corner to the end
    bool holdsPath_ = false;
    bool awaitingPath_ = false;
    bool halted_ = false;
    std::int64_t requestFrame_ = 0;
    Vector3 destination_{0};
    Vector3 velocity_{0};
    Vector3 heading_{0};  // horizontal unit direction of the last move
    Vector3 turnHeading_{0};
    Quaternion turnTarget_{1, 0, 0, 0};
    float currentSpeed_ = 0;
    Vector3 written_{0};  // where the agent last put its object
};

}  // namespace engine
