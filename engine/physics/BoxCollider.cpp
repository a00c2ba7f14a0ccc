/*
 * Stores a box's centre and size and turns them into a Bullet box under the object's scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("center", center_);
    v.Field("size", size_);
    if (v.reading()) ShapeChanged();
}

bool BoxCollider::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    // Bullet takes half extents: size 2 at scale -1.5 gives 1.5, and a flat side becomes 1e-4
    // rather than 0.
    Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    box->setMargin(detail::FittedMargin(std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
    // The centre keeps the scale's sign, so mirroring moves it across.
    out.offset.setOrigin(detail::ToBt(center_ * scale));
    return true;
}

}  // namespace engine
