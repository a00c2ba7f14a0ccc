#pragma once

#include <string>

// The rewarded offer's note in the current language (dynamic text 12).
struct RewardTexts {
    static std::string RewardedNote();
};
