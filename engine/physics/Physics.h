/*
 * Lets game code query and configure a PhysicsWorld through a small value that can be passed
 * around. Copies point at the same PhysicsWorld, so a setting changed through one shows through
 * the others. The setters are const for that reason: they alter the world and leave the handle as
 * it is. The handle owns nothing and must not be used once its PhysicsWorld is gone.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class World;

// A thin, copyable handle to one world's physics, for game code:
//     Physics physics(world());
//     if (physics.Raycast(origin, -transform().up(), hit, radius + 0.4f, LayerMaskOf(8, 14))) ...
// It holds no state of its own and no statics; every call forwards to PhysicsWorld, whose
// header documents units, shapes and costs.
class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    explicit Physics(World& world);
    explicit Physics(PhysicsWorld& system) : system_(&system) {}

    // The world's physics system, alive as long as that World.
    PhysicsWorld& system() const { return *system_; }

    // The direction need not be unit length, as distances are measured along its normalised form;
    // a zero direction returns false. On a miss `hit` is left untouched.
    bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance = kInfinity,
                 LayerSet layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                 LayerSet layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->Raycast(origin, direction, maxDistance, layerMask, triggers);
    }
    // Hits are sorted nearest first before they are copied, one per collider: with five hits and
    // room for three, the nearest three are written and 3 is returned.
    std::size_t CastRayAll(const Vector3& origin, const Vector3& direction, std::span<RayHit> results,
                           float maxDistance = kInfinity, LayerSet layerMask = kAllLayers,
                           TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->CastRayAll(origin, direction, results, maxDistance, layerMask, triggers);
    }
    std::vector<RayHit> CastRayAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                   LayerSet layerMask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->CastRayAll(origin, direction, maxDistance, layerMask, triggers);
    }
    // Unlike ray hits, overlaps are not sorted, so a full buffer may have dropped any of the
    // others.
    std::size_t BoxOverlaps(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                            std::span<Collider*> results, LayerSet layerMask = kAllLayers,
                            TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->BoxOverlaps(center, halfExtents, rotation, results, layerMask, triggers);
    }
    std::vector<Collider*> BoxOverlaps(const Vector3& center, const Vector3& halfExtents,
                                       const Quaternion& rotation = Quat::identity, LayerSet layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->BoxOverlaps(center, halfExtents, rotation, layerMask, triggers);
    }

    // Works in both directions, and does nothing if either layer is outside 0..31. Ray and box
    // queries do not consult these pairs; they filter by their own layerMask.
    void IgnoreLayerPair(int layerA, int layerB, bool ignore = true) const {
        system_->IgnoreLayerPair(layerA, layerB, ignore);
    }
    bool LayerPairIgnored(int layerA, int layerB) const { return system_->LayerPairIgnored(layerA, layerB); }
    // Gives 0 for a layer outside 0..31.
    LayerSet LayersMeeting(int layer) const { return system_->LayersMeeting(layer); }
    bool queriesSeeVolumes() const { return system_->queriesSeeVolumes(); }
    // Decides the outcome only for queries that pass TriggerQuery::UseGlobal; Ignore and Collide
    // override it.
    void SetQueriesSeeVolumes(bool hit) const { system_->SetQueriesSeeVolumes(hit); }
    bool syncBeforeQueries() const { return system_->syncBeforeQueries(); }
    void SetSyncBeforeQueries(bool sync) const { system_->SetSyncBeforeQueries(sync); }
    void SyncMovedBodies() const { system_->SyncMovedBodies(); }

private:
    PhysicsWorld* system_;
};

}  // namespace engine
