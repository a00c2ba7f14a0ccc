#pragma once

#include <SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace platform {

// Plays the engine's voices through SDL_mixer: each voice takes a mixer channel, one-shots
// at their volume scale, the source's clip looping when asked, all under the master volume.
// A clip is content/sounds/NAME.wav when that file exists, else synthesised from its name;
// a name with neither is logged once and skipped. The synthesiser's own sounds are made on a
// worker thread as the backend opens, so that a first play does not wait for them. Pitch is
// not applied.
class MixerAudioBackend : public engine::IAudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; null with the reason when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(const std::string& contentDir, std::string& error);
    ~MixerAudioBackend() override;

    void Play(VoiceId voice, const engine::AudioPlayback& playback) override;
    void Stop(VoiceId voice, double time, bool ended) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;

    int playingChannels() const;

private:
    explicit MixerAudioBackend(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    using Pcm = std::vector<std::int16_t>;
    Mix_Chunk* Clip(const std::string& name);
    // The sound made ahead for `name`, once the worker is done; empty otherwise.
    Pcm TakePrepared(const std::string& name);
    static int MixerVolume(float volume);

    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        Pcm pcm;  // the samples a synthesised chunk points into
    };
    std::string contentDir_;
    std::future<std::map<std::string, Pcm>> preparing_;
    std::map<std::string, Pcm> prepared_;
    std::map<std::string, std::unique_ptr<Chunk>> clips_;
    std::set<std::string> missing_;
    std::map<VoiceId, int> channels_;
};

}  // namespace platform
