/*
 * Collects the registration of the engine's subsystems into one call. It must run before content
 * is read, because ObjectReader creates components through the global registry and rejects a type
 * name it does not find there.
 */
#include "engine/scene/EngineComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterAnimationComponents(registry);
    RegisterAudioComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace engine
