#pragma once

#include <string>

namespace engine {
class World;
}

// The rewarded offer's note in the current language (dynamic text 12).
struct RewardTexts {
    static std::string RewardedNote(engine::World& world);
};
