#pragma once

#include <cstdint>

// The pure conversions of the player's record (saving and applying the health), in single
// precision as the game computes them.
class PlayerSaveConversions {
public:
    // Saved curHealth: (int)(curHealth / maxHealth x 100), truncated. 37 of 120 -> 30.
    // A maxHealth of 0 or less gives 0 (instead of dividing by zero).
    static std::int32_t HealthToPercent(std::int32_t curHealth, std::int32_t maxHealth);
    // Restored curHealth: (int)(maxHealth / 100 x percent), truncated. 30 of 120 -> 36.
    static std::int32_t HealthFromPercent(std::int32_t percent, std::int32_t maxHealth);
};
