#pragma once

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// Scene-wide drawing settings: linear distance fog and the ambient light.
class SceneAtmosphere : public WorldSystem {
public:
    explicit SceneAtmosphere(World&) {}

    bool fog = false;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    float ambientIntensity = 1;

    // How much fog covers a point at `distance` from the camera: 0 clear .. 1 fully fogged.
    float FogAmount(float distance) const;
};

}  // namespace engine
