/*
 * Computes linear fog by distance; with the default range of 0 to 300, a distance of 150 gives
 * 0.5.
 */
#include "engine/render/SceneAtmosphere.h"

namespace engine {

float SceneAtmosphere::FogAmount(float distance) const {
    if (!fog) return 0;
    if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
    return Scalar::InverseLerp(fogStartDistance, fogEndDistance, distance);
}

}  // namespace engine
