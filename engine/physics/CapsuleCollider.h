#pragma once

#include "engine/physics/AxialCollider.h"

namespace engine {

// A capsule along the local `direction` axis, centred at `center`: `height` is the full
// length including both caps (a height below 2 x radius gives a sphere).
class CapsuleCollider final : public AxialCollider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const Vector3& center, float radius, float height, ColliderAxis direction = ColliderAxis::Y)
        : AxialCollider(center, radius, height, direction) {}

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;
};

}  // namespace engine
