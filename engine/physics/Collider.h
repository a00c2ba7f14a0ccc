#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct ColliderBody;
struct ColliderShape;
struct PhysicsWorldImpl;
}  // namespace detail

// Base of every collider: a shape attached to a game object that follows the object's
// transform (position, rotation, and scale baked into the shape's dimensions).
//
// Life in the physics world: a collider is in it while the component is enabled and its
// object is active in the hierarchy; disabling the component, deactivating the object or
// destroying either takes it out at once. Colliders are kinematic: nothing pushes them,
// and moving the object moves the collider at the next physics step (or at
// PhysicsWorld::SyncMovedBodies).
//
// Triggers (isTrigger): a trigger does not block rays of queries that ignore triggers nor
// character controllers; instead, each fixed step, the physics world reports to the
// components of both objects OnVolumeEnter / OnVolumeStay / OnVolumeExit for every
// trigger that overlaps another collider (see PhysicsWorld for the rules).
//
// Units are world units (the engine's metres); shapes are described in the object's
// local axes and scaled by the object's world scale (worldScale).
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // True while the collider takes part in the physics world: enabled, its object active,
    // and its shape valid (a terrain with missing heights or an empty mesh is not).
    bool inPhysicsWorld() const;
    // The world-space box around the collider as the physics world holds it (as of the
    // last synchronisation).
    //   [out] min, max  its corners (unchanged when there is none)
    // Returns false while the collider is not in the physics world.
    bool GetWorldBounds(Vector3& min, Vector3& max) const;

    // Content field: "isTrigger" (bool).
    void Visit(FieldVisitor& v) override;

protected:
    Collider();

    void OnActivate() final;
    void OnDeactivate() final;

    // Subclasses call this after one of their shape fields changed; the physics world
    // rebuilds the shape at once if the collider is in it.
    void ShapeChanged();
    // Describes the Bullet shape for the object's world scale (engine-private type).
    // Returns false when the collider's fields describe no valid shape.
    virtual bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) = 0;

    // The physics world the collider is registered with (owned by its World), or null while
    // it is not registered.
    PhysicsWorld* physicsWorld() const { return physics_; }
    // The collider's own engine-private state, owned by the collider; null until it first
    // enters a physics world.
    detail::ColliderBody* body() const { return body_.get(); }
    void MarkAsController() { isController_ = true; }

private:
    friend class PhysicsWorld;
    friend struct detail::PhysicsWorldImpl;

    PhysicsWorld* physics_ = nullptr;  // set while registered with the physics world
    std::unique_ptr<detail::ColliderBody> body_;
    bool isTrigger_ = false;
    bool isController_ = false;
};

}  // namespace engine
