#include "game/core/save/PlayerSaveConversions.h"

#include <cmath>
#include <limits>

namespace {

// (int) of a float, truncated; values outside the int range are clamped and NaN gives 0
// (a plain cast would be undefined behaviour).
std::int32_t Truncate(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t PlayerSaveConversions::HealthToPercent(std::int32_t curHealth, std::int32_t maxHealth) {
    if (maxHealth <= 0) return 0;
    const float ratio = static_cast<float>(curHealth) / static_cast<float>(maxHealth);
    return Truncate(ratio * 100.0f);
}

std::int32_t PlayerSaveConversions::HealthFromPercent(std::int32_t percent, std::int32_t maxHealth) {
    const float perPercent = static_cast<float>(maxHealth) / 100.0f;
    return Truncate(perPercent * static_cast<float>(percent));
}
