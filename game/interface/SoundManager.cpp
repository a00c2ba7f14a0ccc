#include "game/interface/SoundManager.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

void SoundManager::Init() {
    listenerVolume = 1;
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void SoundManager::OnSceneLoaded(const engine::Scene&, engine::LoadSceneMode) {}
