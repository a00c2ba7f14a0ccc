#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

// Plays nothing and records everything, for tests and simulations.
class HeadlessAudioBackend : public IAudioBackend {
public:
    struct Record {
        enum class Kind { Play, Stop, End };
        Kind kind;
        VoiceId voice;
        AudioPlayback playback;  // for Stop and End: the playback that stopped
        double time;
    };

    void Play(VoiceId voice, const AudioPlayback& playback) override;
    void Stop(VoiceId voice, double time, bool ended) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    // Valid until the next call that plays, stops or clears.
    const std::vector<Record>& records() const { return records_; }
    // Every playback started, in order.
    std::vector<AudioPlayback> Played() const;
    // Playbacks of `clip` started so far (0 for a clip never played).
    std::size_t PlayCount(std::string_view clip) const;
    // Voices playing now.
    std::vector<AudioPlayback> Playing() const;
    bool IsPlaying(std::string_view clip) const;
    float masterVolume() const { return masterVolume_; }
    // Forgets the records; the voices playing now stay.
    void Clear() { records_.clear(); }

private:
    struct Voice {
        VoiceId id;
        AudioPlayback playback;
    };
    std::vector<Record> records_;
    std::vector<Voice> playing_;
    float masterVolume_ = 1;
};

}  // namespace engine
