#pragma once

#include <cstdint>

// One home in the player's save record: `PlayerManager.HouseData` (a value record; class name
// in the stream "PlayerManager+HouseData"). Members in stream order (SaveRecordLayout in
// SaveRecordCodec.h); meanings with House.
// The lead aliases it as PlayerManager::HouseData.
struct PlayerManagerHouseData {
    // Always written as 0: the homes are matched by their position under "Houses", and the
    // encoder writes 0 whatever this holds. Read back as found.
    std::int32_t houseId = 0;
    std::int32_t curFood = 0;
    std::int32_t maxFood = 0;
    std::int32_t curNest = 0;
    std::int32_t completeNest = 0;
    bool haveNest = false;
    std::int32_t nestDurability = 0;
    bool isVisited = false;  // the home's playerVisited

    friend bool operator==(const PlayerManagerHouseData&, const PlayerManagerHouseData&) = default;
};
