/*
 * Builds the Bullet capsule for the collider's axis from its scaled radius and height.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/AxisShapes.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine {

bool CapsuleCollider::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    float r = 0;
    float h = 0;
    detail::ScaledAxisShape(radius(), height(), direction(), scale, r, h);
    // Radius 0.5 and height 2 leave a cylinder of 1; height 0.8 would give -0.2, so it becomes 0
    // and the shape is a sphere.
    float cylinder = std::max(h - 2 * r, 0.0f);  // Bullet's height is the part between the caps
    switch (detail::AxisIndex(direction())) {
        case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
        case 2: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
        default: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
    out.offset.setOrigin(detail::ToBt(center() * scale));
    return true;
}

}  // namespace engine
