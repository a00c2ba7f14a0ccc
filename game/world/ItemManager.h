#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/save/ItemManagerSaveDataClass.h"
#include "engine/scene/Scene.h"

// Items and ice acorns of the winter scene.
class ItemManager : public engine::Component {
public:
    using SaveDataClass = ItemManagerSaveDataClass;

    int curIceCorns = 0;
    int maxIceCorns = 20;
    int curDigged = 0;
    bool haveData = false;
    bool dataLoadComplete = false;

    void Visit(engine::FieldVisitor& v) override;

    // Keeps the record for the winter scene and restores the snow heaps dug.
    void LoadData(const std::optional<SaveDataClass>& data);
    // Outside the winter scene the loaded record goes back unchanged (possibly none).
    std::optional<SaveDataClass> SaveData();
    const std::optional<SaveDataClass>& loaded() const { return loadedData_; }

    // Subscribes Load to every scene load.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadSceneMode mode);

private:
    std::optional<SaveDataClass> loadedData_;
    int subscription_ = 0;
};
