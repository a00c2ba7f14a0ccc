#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line from a camera into the scene; `direction` has unit length.
struct ViewRay {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
