/*
 * Makes the sound source and receiver components known to the registry, each under its own class
 * name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/SoundReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<SoundReceiver>("SoundReceiver");
}

}  // namespace engine
