#pragma once

namespace engine {

class ComponentRegistry;

// AudioSource, SoundReceiver.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
