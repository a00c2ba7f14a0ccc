#pragma once

#include <array>

#include "game/core/Tolvar/EnumUtils.h"

// What the current quest hears, delivered by QuestSpawner::SendQuestEvent(e, value1, value2)
// with two int values.
#define HT_QUEST_EVENTS(X)                                                                     \
    X(FOOD_EATED, 0) /* value1 item id (or 0), value2 hunger points / food units (or 0) */     \
    X(AI_KILLED, 1)  /* value1 the creature's AIid */                                          \
    X(SLEEPED, 2)                                                                              \
    X(HOUSE_ENTER, 3)                                                                          \
    X(DROP_IN_HOUSE, 4) /* value1 item id, value2 the food's points or the branch's quality */ \
    X(HAVE_WIFE, 5)                                                                            \
    X(HAVE_CHILD, 6)                                                                           \
    X(GOLD_CORN_FINDED, 7)                                                                     \
    X(TERRITORY_EXPLORED, 8)                                                                   \
    X(WATER_DRINKED, 9)                                                                        \
    X(CHILD_GROW_ACTION, 10)                                                                   \
    X(ICE_CORN_FINDED, 11)
HT_REFLECTED_ENUM(QuestEvent, int, HT_QUEST_EVENTS)
