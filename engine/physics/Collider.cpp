/*
 * Ties a collider's registration with the physics world to the component's activation and passes
 * later changes on to that world. The physics_ pointer gates this: while it is null, a new trigger
 * flag or shape is only kept in the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderBody.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Colliders leave the world in OnDeactivate; this only guards odd teardown orders.
    if (physics_) physics_->Remove(*this);
}

void Collider::OnActivate() { world().GetSystem<PhysicsWorld>().Add(*this); }

void Collider::OnDeactivate() {
    if (physics_) physics_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isController_ || trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (physics_) physics_->TriggerFlagChanged(*this);
}

// Registration alone is not enough: a collider with an invalid shape can be registered yet have
// nothing in Bullet.
bool Collider::inPhysicsWorld() const { return physics_ && body_ && body_->inBullet; }

bool Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
    if (!inPhysicsWorld()) return false;
    btVector3 lo, hi;
    body_->object.getCollisionShape()->getAabb(body_->object.getWorldTransform(), lo, hi);
    min = detail::FromBt(lo);
    max = detail::FromBt(hi);
    return true;
}

void Collider::ShapeChanged() {
    if (physics_) physics_->Rebuild(*this);
}

void Collider::Visit(FieldVisitor& v) {
    bool trigger = isTrigger_;
    v.Field("isTrigger", trigger);
    // The setter notifies the world when registered and leaves a controller's flag untouched.
    if (v.reading()) SetIsTrigger(trigger);
}

}  // namespace engine
