/*
 * Keeps two lists: a log of starts and stops, and the voices playing now. Play adds to both, while
 * Stop logs the end and removes the voice; each query reads one list or the other.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>

namespace engine {

void HeadlessAudioBackend::Play(VoiceId voice, const AudioPlayback& playback) {
    records_.push_back({Record::Kind::Play, voice, playback, playback.time});
    playing_.push_back({voice, playback});
}

void HeadlessAudioBackend::Stop(VoiceId voice, double time, bool ended) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Voice& v) { return v.id == voice; });
    // An unknown or already stopped voice leaves no record, so stopping twice logs one entry.
    if (it == playing_.end()) return;
    // Logged before the erase, because it->playback is gone afterwards.
    records_.push_back({ended ? Record::Kind::End : Record::Kind::Stop, voice, it->playback, time});
    playing_.erase(it);
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : playing_) {
        // The Play record keeps the starting volume; a later Stop or End record carries this new
        // one.
        if (v.id == voice) v.playback.volume = volume;
    }
}

std::vector<AudioPlayback> HeadlessAudioBackend::Played() const {
    std::vector<AudioPlayback> out;
    for (const Record& r : records_) {
        if (r.kind == Record::Kind::Play) out.push_back(r.playback);
    }
    return out;
}

std::size_t HeadlessAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const Record& r) {
        return r.kind == Record::Kind::Play && r.playback.clip == clip;
    }));
}

std::vector<AudioPlayback> HeadlessAudioBackend::Playing() const {
    std::vector<AudioPlayback> out;
    for (const Voice& v : playing_) out.push_back(v.playback);
    return out;
}

bool HeadlessAudioBackend::IsPlaying(std::string_view clip) const {
    return std::any_of(playing_.begin(), playing_.end(), [&](const Voice& v) { return v.playback.clip == clip; });
}

}  // namespace engine
