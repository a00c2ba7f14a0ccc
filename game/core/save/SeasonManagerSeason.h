#pragma once

#include <cstdint>

// `SeasonManager.Season` (stream class "SeasonManager+Season", an object with the single
// Int32 member "value__"). The lead aliases it as SeasonManager::Season.
enum class SeasonManagerSeason : std::int32_t { SUMMER = 0, WINTER = 1 };
