/*
 * Enters the two animation component types in a component registry, each under the same name as
 * its class.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/MotionClipPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
    registry.Register<MotionClipPlayer>("MotionClipPlayer");
}

}  // namespace engine
