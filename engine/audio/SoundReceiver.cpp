/*
 * Forwards master volume reads and writes to the given world's AudioSystem; the receiver itself
 * stores no volume.
 */
#include "engine/audio/SoundReceiver.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

float SoundReceiver::volume(World& world) { return world.GetSystem<AudioSystem>().masterVolume(); }

void SoundReceiver::SetVolume(World& world, float volume) { world.GetSystem<AudioSystem>().SetMasterVolume(volume); }

}  // namespace engine
