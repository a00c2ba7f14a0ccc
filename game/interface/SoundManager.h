#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
class AudioSource;
}

// Plays the game's sounds through the audio source of the current scene's main camera.
class SoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;

    // Sets the master listener volume to 1 and subscribes OnSceneLoaded.
    void Init();
    // Takes the audio source of the new scene's main camera.
    virtual void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);

private:
    int subscription_ = 0;
};
