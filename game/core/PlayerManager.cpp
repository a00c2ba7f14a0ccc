/*
 * Loads the player's record on scene changes and writes it back on pause and quit. Init subscribes
 * Load, which decides from the window manager's levelName whether to read the files; LoadData
 * stores the result and LoadGame sets dataLoadComplete. That flag gates the pause and quit saves,
 * so a run that has loaded nothing yet does not write over existing files.
 */
#include "game/core/PlayerManager.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Managers.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/interface/WindowManager.h"
#include "game/services/GPScript.h"

void PlayerManager::Visit(engine::FieldVisitor& v) {
    v.Field("gpScript", gpScript);
    v.Field("useCheckSum", useCheckSum);
    v.Field("clearSave", clearSave);
}

const std::string& PlayerManager::Folder() const { return world().application().persistentDataPath(); }

PlayerSaveFiles PlayerManager::Files() const {
    // Built anew for each operation, so a file system given to SetFileSystem is used from the next
    // load, save or clear.
    return PlayerSaveFiles(fileSystem_ ? *fileSystem_ : PosixSaveFileSystem::Durable(), &world().clock());
}

void PlayerManager::Init() {
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { Load(scene, mode); });
}

void PlayerManager::Load(const engine::Scene&, engine::LoadSceneMode) {
    // The scene arguments are ignored, so windowManager must be set before the first scene-loaded
    // call arrives.
    const std::string& levelName = Managers::windowManager->levelName;
    if (levelName == "Menu") {
        // Has to come before LoadData, or the old record would be read before its files are
        // cleared.
        if (clearSave) ClearSave();
        LoadData();
    } else if (WindowManager::IsGameScene(levelName)) {
        LoadData();
    }
}

void PlayerManager::LoadData() {
    PlayerLoadResult result = Files().Load(Folder(), useCheckSum);
    haveData = result.haveData;
    loadedData = std::move(result.record);
    LoadGame();
}

void PlayerManager::LoadGame() { dataLoadComplete = true; }

// When the last LoadData found no data the result is a default SaveData, and saving does not
// change haveData.
PlayerManager::SaveData PlayerManager::BuildSaveRecord() const {
    // The live statistics join the record with the player's stats; until then the record
    // read is written back unchanged, so no progress is lost.
    return haveData && loadedData ? *loadedData : SaveData{};
}

void PlayerManager::SaveGame() {
    SaveData record = BuildSaveRecord();
    // Assigned before the write, so loadedData holds this record even if Save fails.
    loadedData = record;
    Files().Save(Folder(), record);
}

void PlayerManager::ClearSave() { Files().Clear(Folder()); }

// The argument is ignored, so a call with false saves as well.
void PlayerManager::OnApplicationPause(bool) {
    if (dataLoadComplete) SaveGame();
}

void PlayerManager::OnApplicationQuit() {
    if (dataLoadComplete) SaveGame();
}
