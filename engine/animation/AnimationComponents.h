#pragma once

namespace engine {

class ComponentRegistry;

// Animator, MotionClipPlayer.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
