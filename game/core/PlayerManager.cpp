#include "game/core/PlayerManager.h"

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Managers.h"
#include "game/services/GPScript.h"
#include "game/interface/WindowManager.h"

void PlayerManager::Visit(engine::FieldVisitor& v) {
    v.Field("gpScript", gpScript);
    v.Field("useCheckSum", useCheckSum);
    v.Field("clearSave", clearSave);
}

void PlayerManager::Init() {
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { Load(scene, mode); });
}

void PlayerManager::Load(const engine::Scene&, engine::LoadSceneMode) {
    const std::string& levelName = Managers::windowManager->levelName;
    if (levelName == "Menu") {
        LoadData();
    } else if (WindowManager::IsGameScene(levelName)) {
        LoadData();
    }
}

void PlayerManager::LoadData() { LoadGame(); }

void PlayerManager::LoadGame() { dataLoadComplete = true; }

void PlayerManager::SaveGame() {}

void PlayerManager::ClearSave() {}

void PlayerManager::OnApplicationPause(bool) {
    if (dataLoadComplete) SaveGame();
}

void PlayerManager::OnApplicationQuit() {
    if (dataLoadComplete) SaveGame();
}
