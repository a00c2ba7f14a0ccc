#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/scene/Scene.h"
#include "game/creatures/CreatureSounds.h"
#include "game/world/ISoundEffects.h"
#include "game/world/SoundIndex.h"
#include "game/world/FootstepSurface.h"
#include "game/world/SeasonManager.h"

namespace engine {
class AudioSource;
}

// Plays the game's sounds through the audio source of the current scene's main camera: the
// effects as one-shots and the season's ambient loop under them, with the calls of the
// forest (AmbienceScheduler) over the loop while it plays, and the squirrel's steps.
class SoundManager : public engine::Component, public ISoundEffects {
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
    // The steps' variants: kStepVariants per FootstepSurface value, in its order.
    static constexpr int kStepVariants = 3;
    static std::span<const ClipSetting> BuiltInFootsteps();

    void Visit(engine::FieldVisitor& v) override;
    // Lets the parts below the interface find the world's sound manager as their effects.
    void OnCreate() override;
    void OnRemove() override;

    // Sets the master listener volume to 1 and subscribes OnSceneLoaded. Clips and loops the
    // scene does not set are the built-in ones.
    void Init();
    // Takes the audio source of the new scene's main camera.
    virtual void OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode);

    // One-shot of the effect's clip at its volume scale; nothing without an audio source or
    // without a clip for the index. Effects mix over each other and over the loop.
    void PlayAudioClip(SoundIndex clipIndex) override;
    // One of the creature's two attack sounds, at random with equal chance.
    void PlayCreatureAttack(AIid creature);
    void PlayCreatureDeath(AIid creature);
    // Puts the current season's loop and volume on the source, then starts it from its
    // beginning (play) or stops it.
    void MainSound(bool play);
    // One step on `surface`: one of its variants other than the last step's, at a slightly
    // varying level.
    void PlayFootstep(FootstepSurface surface) override;
    bool ambiencePlaying() const { return ambience_.running(); }

private:
    void TakeMainCameraSource();
    engine::Task Ambience(SeasonManager::Season season);
    int subscription_ = 0;
    engine::TaskHandle ambience_;
    int lastStep_ = -1;
    // The ambience's and the steps' own stream, so that what is heard never shifts the
    // game's random sequence.
    engine::Random soundRandom_;
};
