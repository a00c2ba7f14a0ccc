#pragma once

#include "engine/core/Component.h"

// Reads and writes the managers' save file ("ManagersData.dat") for the item, child and
// season managers.
class SaveManager : public engine::Component {
public:
    bool clearSave = false;
    bool dataLoadComplete = false;

    void Visit(engine::FieldVisitor& v) override;

    // Start-up: deletes the file first when clearSave is set, then loads it into the
    // managers and sets dataLoadComplete.
    virtual void Init();
    void LoadData();
    void SaveData();
    void ClearSave();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
