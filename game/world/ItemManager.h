#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/save/ItemManagerSaveDataClass.h"

class IceCornScript;
class ItemScript;

// Items and ice acorns of the winter scene.
class ItemManager : public engine::Component {
public:
    using SaveDataClass = ItemManagerSaveDataClass;

    std::vector<engine::Ref<IceCornScript>> iceCorns;
    int curIceCorns = 0;
    int maxIceCorns = 20;
    int curDigged = 0;
    bool haveData = false;
    bool dataLoadComplete = false;

    void Visit(engine::FieldVisitor& v) override;

    // The registered manager has completed a scene load (its saved flags are applied).
    static bool LoadComplete(engine::World& world);

    // Keeps the record for the winter scene and restores the snow heaps dug.
    void LoadData(const std::optional<SaveDataClass>& data);
    // Outside the winter scene the loaded record goes back unchanged (possibly none).
    std::optional<SaveDataClass> SaveData();
    const std::optional<SaveDataClass>& loaded() const { return loadedData_; }
    const std::vector<engine::Ref<ItemScript>>& Items() const { return items_; }

    // Subscribes Load to every scene load.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadMode mode);

private:
    void BindWinterObjects();
    void ApplyRecord(const SaveDataClass& record);
    void GrantIceSkinWhenAllFound();
    void CountIceCornsFromRecord(const SaveDataClass& record);
    void ShowIceCornCounter() const;
    void ReportLoadError(const char* what) const;
    SaveDataClass BuildWinterRecord() const;

    std::vector<engine::Ref<ItemScript>> items_;
    std::optional<SaveDataClass> loadedData_;
    bool winterBound_ = false;  // items_ and iceCorns are the current winter scene's
    int subscription_ = 0;
};
