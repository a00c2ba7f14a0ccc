#pragma once

#include <array>

#include "game/core/Tolvar/EnumUtils.h"

// What the achievement tracker hears, delivered by Achievements::EventAction(e, value1, value2)
// (the comments say what value1 carries; value2 is never given).
enum class AchievementsEvent : int {
    FLY_START = 0,  // value1 the squirrel's position
    FLY_END = 1,    // value1 the squirrel's position
    GOLD_CORN = 2,  // raised by nobody
    FAMILY_CREATED = 3,
    ENEMY_DEFEAT = 4,  // value1 the creature's AIid
    HOUSE_VISITED = 5,
    LEVEL_UP = 6,
    FOOD_EATED = 7,
    REGION_EXPLORED = 8,  // value1 the region's achieveId (string)
    ICE_CORN = 9,
    DIGGED = 10,
    CHILD_GROW = 11,
    WINTER_PASSED = 12,
};

template <>
struct Tolvar::EnumTraits<AchievementsEvent> {
    using E = EnumEntry<AchievementsEvent>;
    static constexpr std::array entries{
        E{AchievementsEvent::FLY_START, "FLY_START"},
        E{AchievementsEvent::FLY_END, "FLY_END"},
        E{AchievementsEvent::GOLD_CORN, "GOLD_CORN"},
        E{AchievementsEvent::FAMILY_CREATED, "FAMILY_CREATED"},
        E{AchievementsEvent::ENEMY_DEFEAT, "ENEMY_DEFEAT"},
        E{AchievementsEvent::HOUSE_VISITED, "HOUSE_VISITED"},
        E{AchievementsEvent::LEVEL_UP, "LEVEL_UP"},
        E{AchievementsEvent::FOOD_EATED, "FOOD_EATED"},
        E{AchievementsEvent::REGION_EXPLORED, "REGION_EXPLORED"},
        E{AchievementsEvent::ICE_CORN, "ICE_CORN"},
        E{AchievementsEvent::DIGGED, "DIGGED"},
        E{AchievementsEvent::CHILD_GROW, "CHILD_GROW"},
        E{AchievementsEvent::WINTER_PASSED, "WINTER_PASSED"},
    };
};
