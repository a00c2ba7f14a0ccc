#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/interface/SoundIndex.h"

namespace engine {
class AudioSource;
}

// Plays the game's sounds through the audio source of the current scene's main camera: the
// effects as one-shots and the season's ambient loop under them.
class SoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    // Effect clip and volume scale per SoundIndex value.
    std::vector<engine::AudioClip> clips;
    std::vector<float> volumes;
    // Ambient loop and its volume per season (0 summer, 1 winter).
    std::vector<engine::AudioClip> seasonClips;
    std::vector<float> seasonVolumes;

    // The game's own clips: a synthesised sound of this name and length exists for each.
    struct ClipSetting {
        std::string_view name;
        float length;
        float volume;
    };
    // One per SoundIndex value, in order.
    static std::span<const ClipSetting> BuiltInClips();
    // One per season.
    static std::span<const ClipSetting> BuiltInSeasonLoops();

    void Visit(engine::FieldVisitor& v) override;
    void OnRemove() override;

    // Sets the master listener volume to 1 and subscribes OnSceneLoaded. Clips and loops the
    // scene does not set are the built-in ones.
    void Init();
    // Takes the audio source of the new scene's main camera.
    virtual void OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode);

    // One-shot of the effect's clip at its volume scale; nothing without an audio source or
    // without a clip for the index. Effects mix over each other and over the loop.
    void PlayAudioClip(SoundIndex clipIndex);
    // One of the creature's two attack sounds, at random with equal chance.
    void PlayCreatureAttack(AIid creature);
    void PlayCreatureDeath(AIid creature);
    // Puts the current season's loop and volume on the source, then starts it from its
    // beginning (play) or stops it.
    void MainSound(bool play);

private:
    void TakeMainCameraSource();
    int subscription_ = 0;
};
