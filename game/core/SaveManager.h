#pragma once

#include "engine/core/Component.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/SaveManagerSaveDataClass.h"

// Reads and writes the managers' save file ("ManagersData.dat") for the item, child and
// season managers.
class SaveManager : public engine::Component {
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
    void ClearSave();

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // The file system under the file (tests inject failures); the durable one by default.
    void SetFileSystem(ISaveFileSystem& fileSystem) { fileSystem_ = &fileSystem; }

private:
    const std::string& Folder() const;
    ManagersSaveFile File() const;
    ISaveFileSystem* fileSystem_ = nullptr;
};
