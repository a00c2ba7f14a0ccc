#include "game/interface/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

void SoundManager::Init() {
    engine::AudioListener::SetVolume(world(), 1);
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void SoundManager::OnSceneLoaded(const engine::Scene&, engine::LoadSceneMode) {
    engine::Camera* camera = engine::Camera::main(world());
    audioSource = camera ? camera->GetComponent<engine::AudioSource>() : nullptr;
}
