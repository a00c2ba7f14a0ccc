#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/AxisShapes.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(ColliderAxis direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("center", center_);
    v.Field("radius", radius_);
    v.Field("height", height_);
    v.Field("direction", direction_);
    if (v.reading()) ShapeChanged();
}

bool CapsuleCollider::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    float r = 0;
    float h = 0;
    detail::ScaledAxisShape(radius_, height_, direction_, scale, r, h);
    float cylinder = std::max(h - 2 * r, 0.0f);  // Bullet's height is the part between the caps
    switch (detail::AxisIndex(direction_)) {
        case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
    out.offset.setOrigin(detail::ToBt(center_ * scale));
    return true;
}

}  // namespace engine
