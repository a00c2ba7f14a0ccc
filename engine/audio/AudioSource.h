#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays its clip (looping or not) and any number of one-shots over it. A clip that does not
// loop ends once its length has passed in game time (times the pitch). Stop() ends the clip;
// one-shots play out. Disabling the source silences everything.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    void Visit(FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnRemove() override;

    // Restarts the clip; nothing happens for an empty clip or while the source is inactive
    // or disabled.
    void Play();
    void Stop();
    // The same conditions as Play; the one-shot is copied, so `oneShot` may go at once.
    void PlayOnce(const AudioClip& oneShot, float volumeScale = 1);
    void SetVolume(float value);

    // The clip (not the one-shots) plays.
    bool isPlaying() const { return main_.active; }
    // Seconds into the clip.
    float playbackPosition() const { return main_.active ? main_.position : 0.0f; }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

private:
    struct Voice {
        IAudioBackend::VoiceId id = 0;
        float length = 0;
        float position = 0;
        float scale = 1;
        bool loop = false;
        bool active = false;
    };
    Voice NewVoice(const AudioClip& what, float scale, bool looping, bool oneShot);
    void End(Voice& voice, bool ended);
    bool Advance(Voice& voice, float seconds);  // false once it has ended
    AudioSystem& audio() const;

    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
