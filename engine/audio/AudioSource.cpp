/*
 * Tracks playback in game time and tells the backend when a voice starts, changes volume or stops.
 * NewVoice starts a sound and returns its record, kept in main_ for the clip and in oneShots_ for
 * the others. OnFrame moves these records forward by frame time, without asking the backend for a
 * position.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void AudioSource::Visit(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("mute", mute);
}

AudioSystem& AudioSource::audio() const { return world().GetSystem<AudioSystem>(); }

void AudioSource::OnCreate() {
    if (playOnAwake) Play();
}

AudioSource::Voice AudioSource::NewVoice(const AudioClip& what, float scale, bool looping, bool oneShot) {
    AudioSystem& system = audio();
    Voice voice{system.NextVoice(), what.length, 0, scale, looping, true};
    AudioPlayback playback;
    playback.clip = what.name;
    playback.source = sceneObject().name();
    // A muted source still starts its voice, at volume 0, so its time runs as usual.
    playback.volume = mute ? 0.0f : volume * scale;
    playback.masterVolume = system.masterVolume();
    playback.pitch = pitch;
    playback.loop = looping;
    playback.oneShot = oneShot;
    playback.time = world().time().time();
    system.backend().Play(voice.id, playback);
    return voice;
}

void AudioSource::End(Voice& voice, bool ended) {
    // The guard gives the backend a single Stop per voice; `ended` is true only when the sound ran
    // out its length.
    if (!voice.active) return;
    voice.active = false;
    audio().backend().Stop(voice.id, world().time().time(), ended);
}

void AudioSource::Play() {
    if (clip.empty() || !activeAndEnabled()) return;
    // Ending the old voice first makes a second Play restart the clip instead of overlapping it.
    End(main_, false);
    main_ = NewVoice(clip, 1, loop, false);
}

void AudioSource::Stop() { End(main_, false); }

void AudioSource::PlayOnce(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.empty() || !activeAndEnabled()) return;
    oneShots_.push_back(NewVoice(oneShot, volumeScale, false, true));
}

void AudioSource::SetVolume(float value) {
    volume = value;
    IAudioBackend& backend = audio().backend();
    // Each voice keeps its own scale: volume 0.5 with scale 0.8 gives 0.4.
    if (main_.active) backend.SetVolume(main_.id, mute ? 0.0f : volume * main_.scale);
    for (const Voice& v : oneShots_) backend.SetVolume(v.id, mute ? 0.0f : volume * v.scale);
}

bool AudioSource::Advance(Voice& voice, float seconds) {
    if (!voice.active) return false;
    voice.position += seconds;
    if (voice.loop) {
        // With length 2, position 2.5 wraps to 0.5; the guard avoids fmod by zero, which yields
        // NaN.
        if (voice.length > 0) voice.position = std::fmod(voice.position, voice.length);
        return true;
    }
    // A voice of length 0 that does not loop ends on its first frame.
    if (voice.position < voice.length) return true;
    End(voice, true);
    return false;
}

void AudioSource::OnFrame() {
    // The absolute value keeps positions moving forward: pitch -2 advances twice the frame time.
    float seconds = time().frameTime() * std::fabs(pitch);
    Advance(main_, seconds);
    std::erase_if(oneShots_, [&](Voice& v) { return !Advance(v, seconds); });
}

void AudioSource::OnDeactivate() {
    End(main_, false);
    for (Voice& v : oneShots_) End(v, false);
    oneShots_.clear();
}

// Repeating the cleanup after a deactivation does nothing, as main_ is inactive and the list empty
// by then.
void AudioSource::OnRemove() { OnDeactivate(); }

}  // namespace engine
