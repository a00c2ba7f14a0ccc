/*
 * Describes a local-space sphere to the physics world. The setters and a reading Visit only store
 * values and call ShapeChanged(); BuildShape derives the scaled Bullet sphere from them.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
    if (v.reading()) ShapeChanged();
}

bool SphereCollider::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    Vector3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; a zero radius or scale still yields 1e-4.
    float r = std::max(std::fabs(radius_) * std::max({s.x, s.y, s.z}), 1e-4f);
    out.shape = std::make_unique<btSphereShape>(r);
    // The scale keeps its sign here, so a negative component mirrors the centre.
    out.offset.setOrigin(detail::ToBt(center_ * scale));
    return true;
}

}  // namespace engine
