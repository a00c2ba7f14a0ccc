#pragma once

namespace engine {

class ComponentRegistry;

// AudioSource, AudioListener.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
