#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// `ItemManager.SaveDataClass` (stream class "ItemManager+SaveDataClass").
struct ItemManagerSaveDataClass {
    std::optional<std::vector<bool>> isItemExists;     // per item of the winter scene
    std::optional<std::vector<bool>> isIceCornPicked;  // per ice acorn
    std::int32_t curDigged = 0;

    friend bool operator==(const ItemManagerSaveDataClass&, const ItemManagerSaveDataClass&) = default;
};
