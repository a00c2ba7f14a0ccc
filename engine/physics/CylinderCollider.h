#pragma once

#include "engine/physics/AxialCollider.h"

namespace engine {

// A flat-ended cylinder along the local `direction` axis, centred at `center`; `height` is
// its full length. Rays see the exact cylinder; controller sweeps and overlap queries see
// its rims rounded by at most 0.04 units (Bullet's collision margin).
class CylinderCollider final : public AxialCollider {
public:
    CylinderCollider() = default;
    CylinderCollider(const Vector3& center, float radius, float height, ColliderAxis direction = ColliderAxis::Y)
        : AxialCollider(center, radius, height, direction) {}

private:
    bool BuildShape(const Vector3& worldScale, detail::ColliderShape& out) override;
};

}  // namespace engine
