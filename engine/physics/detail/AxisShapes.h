#pragma once

// Private to engine/physics: dimensions of shapes that stand along a local axis.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/ColliderAxis.h"

namespace engine::detail {

inline int AxisIndex(ColliderAxis a) {
    int i = static_cast<int>(a);
    return i >= 0 && i <= 2 ? i : 1;
}

// Radius and full length of a capsule or cylinder under the object's scale: the radius
// follows the larger of the two scale components across the axis.
inline void ScaledAxisShape(float radius, float height, ColliderAxis axis, const Vector3& scale, float& r, float& h) {
    Vector3 s = glm::abs(scale);
    int i = AxisIndex(axis);
    float across = std::max(s[(i + 1) % 3], s[(i + 2) % 3]);
    r = std::max(std::fabs(radius) * across, 1e-4f);
    h = std::max(std::fabs(height) * s[i], 0.0f);
}

}  // namespace engine::detail
