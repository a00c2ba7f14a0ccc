#pragma once

#include <string>

namespace engine {
class World;
}

// Every text the quests put on the HUD. Names come from the localised quest-name table in
// the current language.
class QuestTexts {
public:
    static std::string Name(engine::World& world, int index);
    // "2/5"
    static std::string Progress(int current, int needed);
    // "+90"
    static std::string Reward(int amount);
};
