#pragma once

#include <array>

#include "game/core/Tolvar/EnumUtils.h"

// What the achievement tracker hears, delivered by Achievements::EventAction(world(), e, value1, value2)
// (the comments say what value1 carries; value2 is never given).
#define HT_ACHIEVEMENTS_EVENTS(X)                                      \
    X(FLY_START, 0) /* value1 the squirrel's position */               \
    X(FLY_END, 1)   /* value1 the squirrel's position */               \
    X(GOLD_CORN, 2) /* raised by nobody */                             \
    X(FAMILY_CREATED, 3)                                               \
    X(ENEMY_DEFEAT, 4) /* value1 the creature's AIid */                \
    X(HOUSE_VISITED, 5)                                                \
    X(LEVEL_UP, 6)                                                     \
    X(FOOD_EATED, 7)                                                   \
    X(REGION_EXPLORED, 8) /* value1 the region's achieveId (string) */ \
    X(ICE_CORN, 9)                                                     \
    X(DIGGED, 10)                                                      \
    X(CHILD_GROW, 11)                                                  \
    X(WINTER_PASSED, 12)
HT_REFLECTED_ENUM(AchievementsEvent, int, HT_ACHIEVEMENTS_EVENTS)
