#pragma once

namespace engine {

class ComponentRegistry;

// Animator, AnimationClipPlayer.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
