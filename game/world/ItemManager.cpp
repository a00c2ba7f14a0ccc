#include "game/world/ItemManager.h"

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/world/SeasonManager.h"

void ItemManager::Init() {
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { Load(scene, mode); });
}

void ItemManager::Load(const engine::Scene&, engine::LoadSceneMode) {}

void ItemManager::Visit(engine::FieldVisitor& v) { v.Field("maxIceCorns", maxIceCorns); }

void ItemManager::LoadData(const std::optional<SaveDataClass>& data) {
    loadedData_ = data;
    haveData = data.has_value();
    if (data) curDigged = data->curDigged;
}

std::optional<ItemManager::SaveDataClass> ItemManager::SaveData() {
    bool inWinter = Managers::windowManager && Managers::seasonManager &&
                    Managers::windowManager->levelName == Managers::seasonManager->seasonScenes[1];
    if (!inWinter) return loadedData_;
    // In the winter scene the dug count is live. The per-item flags join the record once
    // the scene's items are bound; until then the loaded flags are kept, not wiped.
    SaveDataClass record = loadedData_.value_or(SaveDataClass{});
    record.curDigged = curDigged;
    loadedData_ = record;
    return record;
}
