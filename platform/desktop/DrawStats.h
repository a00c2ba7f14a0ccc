#pragma once

#include <cstdint>

namespace platform {

// What the last frame cost the GPU side.
struct DrawStats {
    int drawCalls = 0;
    int instances = 0;
    std::int64_t triangles = 0;
};

}  // namespace platform
