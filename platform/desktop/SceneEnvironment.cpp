/*
 * Collects sun, ambient light and fog from the world into one plain struct. ApplySceneFog works
 * the other way, copying fog from the sun's material into the atmosphere settings, which a later
 * From reads back.
 */
#include "platform/desktop/SceneEnvironment.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshView.h"
#include "engine/render/SceneAtmosphere.h"

namespace platform {
namespace {

const engine::Material* SunMaterial(const engine::SceneObject* sun) {
    if (!sun) return nullptr;
    const auto* renderer = sun->FindComponent<engine::Renderer>();
    return renderer ? renderer->commonMaterial().get() : nullptr;
}

}  // namespace

SceneEnvironment SceneEnvironment::From(engine::World& world) {
    SceneEnvironment env;
    // Without a sun, or without a material on it, the defaults in the struct stay.
    if (const engine::SceneObject* sun = world.Find("Sun")) {
        env.sunDirection = glm::normalize(sun->transform().forward());
        if (const engine::Material* m = SunMaterial(sun)) env.sunColor = {m->color.r, m->color.g, m->color.b};
    }
    const auto& settings = world.GetSystem<engine::SceneAtmosphere>();
    const engine::Color& a = settings.ambientLight;
    // A light of 0.5 at intensity 1 gives 0.9, so ambient can pass 1.
    env.ambient = engine::Vector3(a.r, a.g, a.b) * settings.ambientIntensity * 1.8f;
    env.fog = settings.fog;
    env.fogColor = {settings.fogColor.r, settings.fogColor.g, settings.fogColor.b};
    env.fogStart = settings.fogStartDistance;
    env.fogEnd = settings.fogEndDistance;
    return env;
}

bool SceneEnvironment::ApplySceneFog(engine::World& world) {
    const engine::Material* m = SunMaterial(world.Find("Sun"));
    // "_FogEnd" is the switch: without it the settings are left untouched, even if "_FogStart" is
    // set.
    if (!m || !m->HasFloat("_FogEnd")) return false;
    auto& settings = world.GetSystem<engine::SceneAtmosphere>();
    settings.fog = true;
    settings.fogStartDistance = m->GetNumber("_FogStart");
    settings.fogEndDistance = m->GetNumber("_FogEnd");
    // With no main camera the earlier fog colour stays.
    if (const engine::Camera* camera = engine::Camera::main(world)) settings.fogColor = camera->backgroundColor;
    return true;
}

}  // namespace platform
