/*
 * Moves the state of the item, child and season managers between memory and their save file. Init
 * loads and then sets dataLoadComplete, which pause and quit test before saving. Managers are
 * taken from the registry at each call, and an unset one is skipped both ways.
 */
#include "game/wiring/SaveManager.h"

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/core/save/GameSaveFiles.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/player/PlayerManager.h"
#include "game/family/ChildManager.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"

void SaveManager::Visit(engine::FieldVisitor& v) { v.Field("clearSave", clearSave); }

const std::string& SaveManager::Folder() const { return world().application().dataFolder(); }

ManagersSaveFile SaveManager::File() const {
    // Made anew for each operation, so a file system given through SetFileSystem counts from the
    // next one.
    return ManagersSaveFile(fileSystem_ ? *fileSystem_ : PosixSaveFileSystem::Durable(), &world().clock());
}

void SaveManager::Init() {
    if (clearSave) ClearSave();
    LoadData();
    dataLoadComplete = true;
}

void SaveManager::LoadData() {
    ManagersLoadResult result = File().Load(Folder());
    // With no file only the season manager is told; the item and child managers keep the state
    // they have.
    if (result.outcome == ManagersLoadOutcome::Missing) {
        if (Managers::Of(world()).seasonManager) Managers::Of(world()).seasonManager->LoadDataFail();
        return;
    }
    // An unreadable file does not end the load: the managers are still given the record that came
    // with the result.
    if (result.outcome == ManagersLoadOutcome::Unreadable) engine::Debug::Log(result.error + " SaveManager LoadData()");
    const SaveDataClass& record = result.record;
    if (Managers::Of(world()).itemManager) Managers::Of(world()).itemManager->LoadData(record.itemManagerData);
    if (Managers::Of(world()).childManager) Managers::Of(world()).childManager->LoadData(record.childManagerData);
    if (Managers::Of(world()).seasonManager) Managers::Of(world()).seasonManager->LoadData(record.seasonManagerData);
}

SaveManager::SaveDataClass SaveManager::BuildRecord() const {
    SaveDataClass record;
    if (Managers::Of(world()).itemManager) record.itemManagerData = Managers::Of(world()).itemManager->SaveData();
    if (Managers::Of(world()).childManager) record.childManagerData = Managers::Of(world()).childManager->SaveData();
    if (Managers::Of(world()).seasonManager) record.seasonManagerData = Managers::Of(world()).seasonManager->SaveData();
    return record;
}

void SaveManager::SaveData() { File().Save(Folder(), BuildRecord()); }

void SaveManager::SaveWholeGame() {
    std::optional<PlayerManager::SaveData> player;
    // Stays empty without a player manager, or when it has no record to give; a null pointer is
    // then passed below and the managers' record is saved without the player's.
    if (Managers::Of(world()).playerManager) player = Managers::Of(world()).playerManager->PauseOrQuitRecord();
    const SaveDataClass managers = BuildRecord();
    GameSaveFiles(fileSystem_ ? *fileSystem_ : PosixSaveFileSystem::Durable())
        .Save(Folder(), player ? &*player : nullptr, &managers);
}

void SaveManager::ClearSave() { File().Clear(Folder()); }

void SaveManager::OnAppPause(bool) {
    // Saving before the load has finished would put the managers' unloaded state over the kept
    // file.
    if (dataLoadComplete) SaveWholeGame();
}

void SaveManager::OnAppQuit() {
    if (dataLoadComplete) SaveWholeGame();
}
