#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/LayerSet.h"
#include "engine/physics/TriggerQuery.h"
#include "engine/physics/RayHit.h"

namespace engine {

class Collider;
class Component;
class World;
namespace detail {
struct PhysicsWorldImpl;
}

// The physics of one World (Bullet inside): its colliders, the layer collision matrix,
// queries and trigger events. Reached as world.GetSystem<PhysicsWorld>() or through the
// Physics facade; colliders register themselves when they become enabled.
//
// Units: positions and distances in world units, directions need not be normalised (a
// zero direction finds nothing), rotations as quaternions, angles in degrees.
//
// Freshness: colliders follow their objects' transforms at the start of every frame and of
// every physics step, and whenever SyncMovedBodies() is called. Transforms tell the physics
// world when they change, so each synchronisation costs a pose comparison per collider
// whose transform (or a parent) changed since the last one and nothing for the still ones;
// a layer change is noticed the same way. A query made after moving an object in
// the same frame sees its collider where the last synchronisation left it, unless
// syncBeforeQueries is set (then every query synchronises first). Character controllers
// are always current: Move updates them. Colliders that are enabled, or whose shape
// changes, enter at their object's current pose.
//
// Queries report one result per collider, skip colliders whose component or object is
// being destroyed, and filter by layer mask only (the collision matrix is for controllers
// and triggers). They do not allocate: the span forms write into buffers the caller owns;
// the vector-returning forms are conveniences that allocate their result. The Collider
// pointers they report (in RayHit and the overlap lists) are not owned by the caller: each
// stays valid until its collider is destroyed (hold a Ref<Collider> to keep track of it).
//
// Costs are measured by bench/PhysicsBench.cpp (which keeps the figures): a physics step
// where nothing moved costs next to nothing, still trigger pairs included. Rays are exact
// against spheres, boxes, capsules, cylinders and terrains (closed-form tests and a walk
// over the terrain's grid), and use Bullet's triangle ray test for meshes. A scene load's
// many insertions rebuild the broadphase tree once, before the next query.
//
// Trigger events, once per fixed step after the colliders have been synchronised: for
// every pair of a trigger and another collider (trigger, solid or character controller;
// terrains and meshes are world geometry and take no part) on different objects whose
// layers collide in the matrix and whose shapes touch or overlap, OnVolumeEnter is
// reported on the first step of the overlap, OnVolumeStay on each following step, and
// OnVolumeExit on the first step they no longer overlap (or no longer collide in the
// matrix, or neither is a trigger any more). Enters and exits go to every component of
// both objects, stays to those that override OnVolumeStay and accept the other collider in
// MayHandleVolumeStayFrom (disabled components included, so that a script can wake up on
// it), with the other collider as the argument; events
// come in a fixed order (by the pair's instance ids), enters and stays before exits. A
// pair is dropped silently, without an exit, when either collider is disabled, its object
// deactivated, or either is destroyed while they overlap: a picked item stays "in reach".
// Re-enabling it while it still overlaps reports a new enter. Pairs of colliders that did
// not move or change carry over from step to step without a test or a copy, and pairs
// without a stay handler on either object are not visited at all: still volumes (a crown
// touching its own trunk, neighbouring crowns) cost nothing per step. Moving a collider
// (or changing its shape, layer or trigger flag) tests it again at the next step.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- Ray casts --------------------------------------------------------------------
    // The nearest collider on `layerMask` that the ray from `origin` along `direction`
    // meets within `maxDistance`.
    //   [out] hit   the hit when there is one (unchanged otherwise)
    // Returns whether something was hit. A ray that starts inside a convex collider does not
    // report that collider; triangle meshes and terrains are hit from both sides.
    bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance = kInfinity,
                 LayerSet layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
    // As above, when only whether something was hit matters.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                 LayerSet layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);

    // Every collider the ray meets (its nearest hit on each), nearest first.
    //   [out] results  caller-owned buffer; receives the nearest results.size() hits
    // Returns the number of hits written (at most results.size()).
    std::size_t CastRayAll(const Vector3& origin, const Vector3& direction, std::span<RayHit> results,
                           float maxDistance = kInfinity, LayerSet layerMask = kAllLayers,
                           TriggerQuery triggers = TriggerQuery::UseGlobal);
    // Convenience form: all hits, nearest first, in a new vector.
    std::vector<RayHit> CastRayAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                   LayerSet layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);

    // ---- Overlaps ---------------------------------------------------------------------
    // The colliders on `layerMask` that touch or overlap the box of half extents
    // `halfExtents` (world units) centred at `center` and turned by `rotation`.
    //   [out] results  caller-owned buffer; receives the first results.size() colliders
    //                  found, in a deterministic order (each collider once)
    // Returns the number of colliders written.
    std::size_t BoxOverlaps(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                            std::span<Collider*> results, LayerSet layerMask = kAllLayers,
                            TriggerQuery triggers = TriggerQuery::UseGlobal);
    // Convenience form: all of them in a new vector.
    std::vector<Collider*> BoxOverlaps(const Vector3& center, const Vector3& halfExtents,
                                       const Quaternion& rotation = Quat::identity, LayerSet layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseGlobal);

    // ---- Settings ---------------------------------------------------------------------
    // The layer collision matrix (symmetric, every pair collides at first): whether
    // character controllers are blocked by, and triggers notice, colliders of the other
    // layer. Layers outside 0..31 are ignored.
    void IgnoreLayerPair(int layerA, int layerB, bool ignore = true);
    bool LayerPairIgnored(int layerA, int layerB) const;
    // The layers that collide with `layer` (0 for a layer outside 0..31).
    LayerSet LayersMeeting(int layer) const;

    // Whether queries with TriggerQuery::UseGlobal report triggers (default true).
    bool queriesSeeVolumes() const;
    void SetQueriesSeeVolumes(bool hit);
    // Whether every query first synchronises all colliders with their transforms (default false).
    bool syncBeforeQueries() const;
    void SetSyncBeforeQueries(bool sync);
    // Brings every collider to its object's current pose (and scale) now.
    void SyncMovedBodies();

    // Colliders currently in the physics world (controllers included).
    std::size_t colliderCount() const;

    // ---- Frame ------------------------------------------------------------------------
    // Start of a frame: synchronise colliders with their transforms.
    void OnFrameBegin() override;
    // The physics step: synchronise colliders with their transforms, then report triggers.
    void OnFixedStep() override;
    // Stays go again to the pairs of the object's colliders (the new component may handle them).
    void OnComponentAdded(Component& component) override;

    // Engine-private state, for the physics module's own sources; owned by this world.
    detail::PhysicsWorldImpl& impl() { return *impl_; }

private:
    friend class Collider;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Rebuild(Collider& collider);
    void TriggerFlagChanged(Collider& collider);

    std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

}  // namespace engine
