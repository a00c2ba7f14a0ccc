#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/interface/SoundIndex.h"

namespace engine {
class AudioSource;
}

// Plays the game's sounds through the audio source of the current scene's main camera.
class SoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    // Effect clip and volume scale per SoundIndex value.
    std::vector<engine::AudioClip> clips;
    std::vector<float> volumes;

    void Visit(engine::FieldVisitor& v) override;

    // Sets the master listener volume to 1 and subscribes OnSceneLoaded.
    void Init();
    // Takes the audio source of the new scene's main camera.
    virtual void OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode);

    // One-shot of the effect's clip at its volume scale; nothing without an audio source or
    // without a clip for the index.
    void PlayAudioClip(SoundIndex clipIndex);

private:
    int subscription_ = 0;
};
