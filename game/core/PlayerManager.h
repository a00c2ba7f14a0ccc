#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/save/PlayerManagerHouseData.h"
#include "game/core/save/PlayerManagerSaveData.h"
#include "game/core/save/PlayerSaveFiles.h"

class GPScript;

// The player's statistics hub and the owner of the player's save files.
class PlayerManager : public engine::Component {
public:
    using SaveData = PlayerManagerSaveData;
    using HouseData = PlayerManagerHouseData;

    engine::Ref<GPScript> gpScript;

    int level = 1;
    bool sleeping = false;
    // True once "data.dat" has been read and applied on entering "Menu".
    bool dataLoadComplete = false;
    // A save file was read (and its digest passed) in the last LoadData.
    bool haveData = false;
    // The record last read or written.
    std::optional<SaveData> loadedData;
    bool useCheckSum = true;
    bool clearSave = false;

    void Visit(engine::FieldVisitor& v) override;

    // Subscribes Load to the scene-loaded notification.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadSceneMode mode);
    // Reads the player's save files, then applies them (LoadGame).
    void LoadData();
    void LoadGame();
    // Builds the record and writes it with its digest.
    void SaveGame();
    void ClearSave();
    // The record SaveGame writes.
    SaveData BuildSaveRecord() const;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The file system under the files (tests inject failures); the durable one by default.
    void SetFileSystem(ISaveFileSystem& fileSystem) { fileSystem_ = &fileSystem; }

private:
    const std::string& Folder() const;
    PlayerSaveFiles Files() const;
    ISaveFileSystem* fileSystem_ = nullptr;
    int subscription_ = 0;
};
