#pragma once

#include "engine/core/Component.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/SaveManagerSaveDataClass.h"
#include "game/core/save/WholeGameSaver.h"

// Reads and writes the managers' save file ("ManagersData.dat") for the item, child and
// season managers. On pause, resume and quit it writes the whole game's save: the player's
// record (once its load has completed) and its own, committed together (GameSaveFiles).
class SaveManager : public engine::Component, public WholeGameSaver {
public:
    using SaveDataClass = SaveManagerSaveDataClass;

    bool clearSave = false;
    bool dataLoadComplete = false;

    void Visit(engine::FieldVisitor& v) override;

    // Start-up: deletes the file first when clearSave is set, then loads it into the
    // managers and sets dataLoadComplete.
    virtual void Init();
    void LoadData();
    void SaveData();
    // The player's record and the managers' record as one save.
    void SaveWholeGame();
    // Whether this run's pause and quit saves go through SaveWholeGame (the player manager
    // then does not write its pair alone).
    bool SavesWholeGame() const override { return dataLoadComplete && activeAndEnabled(); }
    void ClearSave();

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // The file system under the file (tests inject failures); the durable one by default.
    void SetFileSystem(ISaveFileSystem& fileSystem) override { fileSystem_ = &fileSystem; }

private:
    SaveDataClass BuildRecord() const;
    const std::string& Folder() const;
    ManagersSaveFile File() const;
    ISaveFileSystem* fileSystem_ = nullptr;
};
