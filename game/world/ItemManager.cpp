#include "game/world/ItemManager.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

void ItemManager::Init() {
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { Load(scene, mode); });
}

void ItemManager::Load(const engine::Scene&, engine::LoadSceneMode) {}
