#pragma once

#include <memory>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// The world's sound output: the backend (headless unless one is installed), the master
// volume and voice numbering.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World&) {}

    // The backend in use, owned here: valid until the next SetBackend.
    IAudioBackend& backend() { return backend_ ? *backend_ : headless_; }
    // The system takes the backend; null goes back to the headless one.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // The recorder used while no other backend is installed (lives as long as the system).
    HeadlessAudioBackend& headless() { return headless_; }

    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1 and passed on to the backend.
    void SetMasterVolume(float volume);
    IAudioBackend::VoiceId NextVoice() { return ++lastVoice_; }

private:
    HeadlessAudioBackend headless_;
    std::unique_ptr<IAudioBackend> backend_;
    float masterVolume_ = 1;
    IAudioBackend::VoiceId lastVoice_ = 0;
};

}  // namespace engine
