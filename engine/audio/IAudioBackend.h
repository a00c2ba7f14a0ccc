#pragma once

#include <cstdint>

#include "engine/audio/AudioPlayback.h"

namespace engine {

// What plays sounds: the desktop mixer or the headless recorder. Voices are numbered by the
// engine; the backend stops a voice when asked, and the engine asks once the clip's length
// has passed for sounds that do not loop. No call throws: a clip the backend has no sound
// for plays silently (the desktop mixer logs it once), and a voice it does not know (ended,
// stopped, never played) is ignored.
class IAudioBackend {
public:
    using VoiceId = std::uint64_t;

    virtual ~IAudioBackend() = default;
    virtual void Play(VoiceId voice, const AudioPlayback& playback) = 0;
    // `ended`: the clip ran to its end rather than being stopped.
    virtual void Stop(VoiceId voice, double time, bool ended) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // 0..1, already clamped by AudioSystem.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
