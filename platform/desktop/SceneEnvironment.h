#pragma once

#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace platform {

// The light and air of the scene as the renderer uses them. The sun is the active object
// named "Sun": light travels along its forward axis, coloured by its renderer's material.
// Fog and ambient light come from the render settings.
//
// Scenes hold objects only, so a scene's own fog travels on the sun's material: floats
// "_FogStart" and "_FogEnd" there switch the render settings' fog on, in the main camera's
// background colour, when the scene becomes active. Game code may change it afterwards.
struct SceneEnvironment {
    engine::Vector3 sunDirection{0.3f, -0.8f, 0.5f};
    engine::Vector3 sunColor{1.0f, 0.96f, 0.88f};
    engine::Vector3 ambient{0.35f, 0.38f, 0.45f};
    bool fog = false;
    engine::Vector3 fogColor{0.5f};
    float fogStart = 0;
    float fogEnd = 300;

    // The light and fog of the world as it stands; the defaults for what the world lacks.
    static SceneEnvironment From(engine::World& world);
    // Writes the active scene's fog into the render settings; true when it did.
    static bool ApplySceneFog(engine::World& world);
};

}  // namespace platform
