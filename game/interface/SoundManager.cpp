#include "game/interface/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"

void SoundManager::Visit(engine::FieldVisitor& v) {
    v.Field("clips", clips);
    v.Field("volumes", volumes);
}

void SoundManager::Init() {
    engine::AudioListener::SetVolume(world(), 1);
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode mode) {
            OnSceneLoaded(scene, mode);
        });
}

void SoundManager::OnSceneLoaded(const engine::Scene&, engine::LoadMode) {
    engine::Camera* camera = engine::Camera::main(world());
    audioSource = camera ? camera->FindComponent<engine::AudioSource>() : nullptr;
}

void SoundManager::PlayAudioClip(SoundIndex clipIndex) {
    engine::AudioSource* source = audioSource.get();
    const auto index = static_cast<std::size_t>(clipIndex);
    if (!source || index >= clips.size())
        return;
    const float volumeScale = index < volumes.size() ? volumes[index] : 1.0f;
    source->PlayOnce(clips[index], volumeScale);
}
