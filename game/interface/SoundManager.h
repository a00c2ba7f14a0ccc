#pragma once

#include "engine/core/Component.h"
#include "engine/scene/Scene.h"

// Plays the game's sounds through the audio source of the current scene's main camera.
class SoundManager : public engine::Component {
public:
    // Sets the master listener volume to 1 and subscribes OnSceneLoaded.
    void Init();
    virtual void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    float listenerVolume = 1;

private:
    int subscription_ = 0;
};
