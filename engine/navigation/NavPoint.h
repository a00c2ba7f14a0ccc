#pragma once

#include "engine/core/Math.h"

namespace engine {

// The result of a nearest-point query.
struct NavPoint {
    Vector3 position{0};
    float distance = 0;
    bool hit = false;
};

}  // namespace engine
