#pragma once

namespace engine {

class ComponentRegistry;

// MeshView, SkinnedMeshView, Camera, ParticleSystem.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
