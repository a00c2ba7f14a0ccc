/*
 * Plays voices on SDL_mixer channels, loading each clip on first use and keeping it until the
 * backend closes. Play resolves the name through Clip, starts a channel and records which voice
 * has it; Stop and SetVolume find the channel by that record and ignore voices without one. Only
 * sound synthesis runs on the worker thread, and its result is picked up through a future.
 */
#include "platform/desktop/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/Debug.h"
#include "platform/desktop/SoundSynth.h"

namespace platform {

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const std::string& contentDir, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(SoundSynth::kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudioBackend> mixer(new MixerAudioBackend(contentDir));
    mixer->preparing_ = std::async(std::launch::async, [] {
        std::map<std::string, Pcm> sounds;
        for (std::string_view name : SoundSynth::Names())
            sounds.emplace(name, SoundSynth::Synthesize(name).value_or(Pcm{}));
        return sounds;
    });
    return mixer;
}

// The order matters: the worker ends, the channels fall silent, then the chunks they read are
// freed, and the device closes after that.
MixerAudioBackend::~MixerAudioBackend() {
    if (preparing_.valid()) preparing_.wait();
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Maps 0..1 to the mixer's 0..128, rounded: 0.7 gives 89.6 + 0.5, cut to 90.
int MixerAudioBackend::MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

MixerAudioBackend::Pcm MixerAudioBackend::TakePrepared(const std::string& name) {
    // Polls without waiting. get() empties the future, so the map is fetched once and valid() is
    // false from then on.
    if (preparing_.valid() && preparing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        prepared_ = preparing_.get();
    auto it = prepared_.find(name);
    if (it == prepared_.end()) return {};
    Pcm pcm = std::move(it->second);
    prepared_.erase(it);
    return pcm;
}

Mix_Chunk* MixerAudioBackend::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second->chunk;
    if (missing_.count(name)) return nullptr;
    auto clip = std::make_unique<Chunk>();
    std::string wav = contentDir_ + "/sounds/" + name + ".wav";
    if (std::filesystem::exists(wav)) {
        clip->chunk = Mix_LoadWAV(wav.c_str());
    } else {
        clip->pcm = TakePrepared(name);
        if (clip->pcm.empty()) clip->pcm = SoundSynth::Synthesize(name).value_or(Pcm{});
        // The chunk points into pcm without copying it, so both live in one heap object that stays
        // put when its unique_ptr moves into clips_.
        if (!clip->pcm.empty())
            clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.data()),
                                            static_cast<Uint32>(clip->pcm.size() * sizeof(std::int16_t)));
    }
    if (!clip->chunk) {
        engine::Debug::Warn("Audio: no sound for clip \"" + name + "\"");
        missing_.insert(name);
        return nullptr;
    }
    return clips_.emplace(name, std::move(clip)).first->second->chunk;
}

void MixerAudioBackend::Play(VoiceId voice, const engine::AudioPlayback& playback) {
    Mix_Chunk* chunk = Clip(playback.clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, playback.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: the sound is dropped
    // The mixer reuses finished channels. If the old voice's entry stayed, stopping that voice
    // later would cut off this sound.
    std::erase_if(channels_, [&](const auto& entry) { return entry.second == channel; });
    channels_[voice] = channel;
    Mix_Volume(channel, MixerVolume(playback.volume));
}

void MixerAudioBackend::Stop(VoiceId voice, double, bool) {
    auto it = channels_.find(voice);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = channels_.find(voice); it != channels_.end()) Mix_Volume(it->second, MixerVolume(volume));
}

void MixerAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

int MixerAudioBackend::playingChannels() const { return Mix_Playing(-1); }

}  // namespace platform
