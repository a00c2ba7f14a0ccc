/*
 * Keeps the master volume outside the backend, clamped to 0..1, so that a newly installed backend
 * starts at the current level.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    backend_ = std::move(backend);
    this->backend().SetMasterVolume(masterVolume_);
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend().SetMasterVolume(masterVolume_);
}

}  // namespace engine
