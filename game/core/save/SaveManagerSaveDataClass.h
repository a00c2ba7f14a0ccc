#pragma once

#include <optional>

#include "game/core/save/ChildManagerSaveDataClass.h"
#include "game/core/save/ItemManagerSaveDataClass.h"
#include "game/core/save/SeasonManagerSaveDataClass.h"

// The managers' save record "ManagersData.dat": `SaveManager.SaveDataClass` (stream class
// "SaveManager+SaveDataClass"). Each member may be absent (null in the stream); the record
// used after a failed read has all three absent. The lead aliases it as
// SaveManager::SaveDataClass.
struct SaveManagerSaveDataClass {
    std::optional<ItemManagerSaveDataClass> itemManagerData;
    std::optional<ChildManagerSaveDataClass> childManagerData;
    std::optional<SeasonManagerSaveDataClass> seasonManagerData;

    friend bool operator==(const SaveManagerSaveDataClass&, const SaveManagerSaveDataClass&) = default;
};
