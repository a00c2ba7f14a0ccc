/*
 * Turns a distance into a fog share; a range with no positive width becomes a hard step at the end
 * distance.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

float RenderSettings::FogAmount(float distance) const {
    if (!fog)
        return 0;
    if (fogEndDistance <= fogStartDistance)
        return distance >= fogEndDistance ? 1.0f : 0.0f;
    return Mathf::InverseLerp(fogStartDistance, fogEndDistance, distance);
}

}  // namespace engine
