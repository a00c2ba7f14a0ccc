/*
 * Gives game code short calls for ray and box queries, layer filtering and transform syncing on
 * one PhysicsWorld. The target is picked at construction, and copies of a handle share it, so a
 * setting changed through one copy applies to all of them. The list queries come in two forms: one
 * writes into a span the caller owns, the other returns a vector.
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

    // The handle must not be used after this world is gone, since it keeps only a pointer to the
    // world's system.
    explicit Physics(World& world);
    explicit Physics(PhysicsWorld& system) : system_(&system) {}

    PhysicsWorld& system() const { return *system_; }

    // The overload is picked by the third argument: a RayHit selects this one, a number or nothing
    // selects the one below.
    bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance = kInfinity,
                 LayerMask layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                 LayerMask layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->Raycast(origin, direction, maxDistance, layerMask, triggers);
    }
    // The span's length bounds how many hits can be stored, and its storage can be reused between
    // calls.
    std::size_t RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RayHit> results,
                           float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                           TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->RaycastAll(origin, direction, results, maxDistance, layerMask, triggers);
    }
    std::vector<RayHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                   LayerMask layerMask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    }
    std::size_t OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                           std::span<Collider*> results, LayerMask layerMask = kAllLayers,
                           TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->OverlapBox(center, halfExtents, rotation, results, layerMask, triggers);
    }
    // Rotation can default to identity here, unlike in the span form, where the required results
    // argument follows it.
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quat::identity, LayerMask layerMask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::UseGlobal) const {
        return system_->OverlapBox(center, halfExtents, rotation, layerMask, triggers);
    }

    // Const covers only the handle's pointer, so this and the other setters change the shared
    // PhysicsWorld even through a const Physics.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) const {
        system_->IgnoreLayerCollision(layerA, layerB, ignore);
    }
    bool GetIgnoreLayerCollision(int layerA, int layerB) const {
        return system_->GetIgnoreLayerCollision(layerA, layerB);
    }
    LayerMask GetLayerCollisionMask(int layer) const { return system_->GetLayerCollisionMask(layer); }
    bool queriesHitTriggers() const { return system_->queriesHitTriggers(); }
    void SetQueriesHitTriggers(bool hit) const { system_->SetQueriesHitTriggers(hit); }
    bool autoSyncTransforms() const { return system_->autoSyncTransforms(); }
    void SetAutoSyncTransforms(bool sync) const { system_->SetAutoSyncTransforms(sync); }
    void SyncTransforms() const { system_->SyncTransforms(); }

private:
    // Not owned, and set from a reference in both constructors, so the calls above use it without
    // a null check.
    PhysicsWorld* system_;
};

}  // namespace engine
