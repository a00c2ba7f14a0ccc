#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderAxis.h"

namespace engine {

// A flat-ended cylinder along the local `direction` axis, centred at `center`; `height` is
// its full length. Rays see the exact cylinder; controller sweeps and overlap queries see
// its rims rounded by at most 0.04 units (Bullet's collision margin). Scaling as for
// CapsuleCollider. Content fields: "isTrigger", "center", "radius", "height", "direction".
class CylinderCollider final : public Collider {
public:
    CylinderCollider() = default;
    CylinderCollider(const Vector3& center, float radius, float height, ColliderAxis direction = ColliderAxis::Y)
        : center_(center), radius_(radius), height_(height), direction_(direction) {}

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    ColliderAxis direction() const { return direction_; }
    void SetDirection(ColliderAxis direction);

    void Visit(FieldVisitor& v) override;

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;

    Vector3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    ColliderAxis direction_ = ColliderAxis::Y;
};

}  // namespace engine
