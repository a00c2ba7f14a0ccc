/*
 * Registers the animator and the clip player with the component registry, each under its own class
 * name.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/AnimationClipPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<AnimationClipPlayer>("AnimationClipPlayer");
}

}  // namespace engine
