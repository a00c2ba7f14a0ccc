/*
 * Forwards volume calls to the given world's AudioSystem, so no listener instance is needed to use
 * them.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

float AudioListener::volume(World& world) { return world.GetSystem<AudioSystem>().masterVolume(); }

void AudioListener::SetVolume(World& world, float volume) { world.GetSystem<AudioSystem>().SetMasterVolume(volume); }

}  // namespace engine
