/*
 * Binds the type names used in content to the drawing components, so a registry can create them by
 * name. Renderer is left out because its protected constructor rules out make_unique.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshView>("MeshView");
    registry.Register<SkinnedMeshView>("SkinnedMeshView");
    registry.Register<Camera>("Camera");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
