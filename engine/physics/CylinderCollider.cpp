/*
 * Turns a cylinder collider's scaled radius, height and axis into a Bullet shape and its offset.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/physics/detail/AxisShapes.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine {

bool CylinderCollider::BuildShape(const Vector3& scale, detail::ColliderShape& out) {
    float r = 0;
    float h = 0;
    detail::ScaledAxisShape(radius(), height(), direction(), scale, r, h);
    // Bullet takes half extents, so a scaled height of 2 gives 1; the floor keeps a zero height
    // from producing a shape without thickness.
    float half = std::max(h * 0.5f, 1e-4f);
    std::unique_ptr<btCylinderShape> shape;
    switch (detail::AxisIndex(direction())) {
        case 0: shape = std::make_unique<btCylinderShapeX>(btVector3(half, r, r)); break;
        case 2: shape = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half)); break;
        default: shape = std::make_unique<btCylinderShape>(btVector3(r, half, r)); break;
    }
    shape->setMargin(detail::FittedMargin(std::min(r, half)));
    out.shape = std::move(shape);
    // The scale is baked into the shape, so the centre needs it too.
    out.offset.setOrigin(detail::ToBt(center() * scale));
    return true;
}

}  // namespace engine
