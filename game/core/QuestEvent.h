#pragma once

#include <array>

#include "game/core/Tolvar/EnumUtils.h"

// What the current quest hears, delivered by QuestSpawner::SendQuestEvent(e, value1, value2)
// with two int values.
enum class QuestEvent : int {
    FOOD_EATED = 0,  // value1 item id (or 0), value2 hunger points / food units (or 0)
    AI_KILLED = 1,   // value1 the creature's AIid
    SLEEPED = 2,
    HOUSE_ENTER = 3,
    DROP_IN_HOUSE = 4,  // value1 item id, value2 the food's points or the branch's quality
    HAVE_WIFE = 5,
    HAVE_CHILD = 6,
    GOLD_CORN_FINDED = 7,
    TERRITORY_EXPLORED = 8,
    WATER_DRINKED = 9,
    CHILD_GROW_ACTION = 10,
    ICE_CORN_FINDED = 11,
};

template <>
struct Tolvar::EnumTraits<QuestEvent> {
    using E = EnumEntry<QuestEvent>;
    static constexpr std::array entries{
        E{QuestEvent::FOOD_EATED, "FOOD_EATED"},
        E{QuestEvent::AI_KILLED, "AI_KILLED"},
        E{QuestEvent::SLEEPED, "SLEEPED"},
        E{QuestEvent::HOUSE_ENTER, "HOUSE_ENTER"},
        E{QuestEvent::DROP_IN_HOUSE, "DROP_IN_HOUSE"},
        E{QuestEvent::HAVE_WIFE, "HAVE_WIFE"},
        E{QuestEvent::HAVE_CHILD, "HAVE_CHILD"},
        E{QuestEvent::GOLD_CORN_FINDED, "GOLD_CORN_FINDED"},
        E{QuestEvent::TERRITORY_EXPLORED, "TERRITORY_EXPLORED"},
        E{QuestEvent::WATER_DRINKED, "WATER_DRINKED"},
        E{QuestEvent::CHILD_GROW_ACTION, "CHILD_GROW_ACTION"},
        E{QuestEvent::ICE_CORN_FINDED, "ICE_CORN_FINDED"},
    };
};
