#pragma once

namespace engine {

class ComponentRegistry;

// MeshRenderer, SkinnedMeshRenderer, Camera, ParticleSystem.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
