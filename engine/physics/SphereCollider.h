#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center` (local units). Under non-uniform scale the radius
// follows the largest scale component. Content fields: "isTrigger", "center", "radius".
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const Vector3& center, float radius) : center_(center), radius_(radius) {}

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void Visit(FieldVisitor& v) override;

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;

    Vector3 center_{0};
    float radius_ = 0.5f;
};

}  // namespace engine
