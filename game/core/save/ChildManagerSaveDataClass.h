/*
 * Plain value record of three numbers, all zero by default and compared member by member.
 */
#pragma once

#include <cstdint>

// `ChildManager.SaveDataClass` (stream class "ChildManager+SaveDataClass").
struct ChildManagerSaveDataClass {
    std::int32_t childStage = 0;
    float curScale = 0;
    float curStageProgressValue = 0;

    friend bool operator==(const ChildManagerSaveDataClass&, const ChildManagerSaveDataClass&) = default;
};
