#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// Global quality knobs the renderer honours.
class GraphicsQuality : public WorldSystem {
public:
    explicit GraphicsQuality(World&) {}

    // Mip levels skipped on every texture: 0 full size, 1 half, 2 quarter, ...
    int globalTextureMipmapLimit = 0;
    // Multiplies the distances at which detail levels switch; larger keeps detail farther.
    float detailDistanceScale = 1;
};

}  // namespace engine
