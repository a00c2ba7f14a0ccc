#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderAxis.h"

namespace engine {

// A collider shaped around a local axis (capsule, cylinder): `center`, `radius`, the full
// `height` along `direction`. The radius scales with the larger of the two other scale
// components, the height with the scale along the axis. Content fields: "isTrigger",
// "center", "radius", "height", "direction" (0 = X, 1 = Y, 2 = Z).
class AxialCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    ColliderAxis direction() const { return direction_; }
    void SetDirection(ColliderAxis direction);

    void Visit(FieldVisitor& v) override;

protected:
    AxialCollider() = default;
    AxialCollider(const Vector3& center, float radius, float height, ColliderAxis direction)
        : center_(center), radius_(radius), height_(height), direction_(direction) {}

private:
    Vector3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    ColliderAxis direction_ = ColliderAxis::Y;
};

}  // namespace engine
