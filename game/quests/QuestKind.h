#pragma once

#include <array>

#include "game/core/Tolvar/EnumUtils.h"

// The quest kinds by the index of their name and help texts (a quest's helpImageId). The
// child's growth quest is one kind with two names, by the child's stage.
#define HT_QUEST_KINDS(X)     \
    X(FIND_HOME, 0)           \
    X(CRAFT_NEST, 1)          \
    X(SLEEP, 2)               \
    X(HUNGRY, 3)              \
    X(HUNT_SQUIRREL, 4)       \
    X(COLLECT_FOOD, 5)        \
    X(WIFE, 6)                \
    X(CHILD, 7)               \
    X(GOLD_CORN, 8)           \
    X(EXPLORE, 9)             \
    X(REPAIR_NEST, 10)        \
    X(HUNT_MOUSE, 11)         \
    X(HUNT_SNAKE, 12)         \
    X(COLLECT_BERRY, 13)      \
    X(COLLECT_CORN, 14)       \
    X(COLLECT_MUSHROOM, 15)   \
    X(THIRST, 16)             \
    X(CHILD_GROW_NEWBORN, 17) \
    X(CHILD_GROW_YOUNG, 18)   \
    X(WINTER_PREPARE, 19)     \
    X(GET_WARM, 20)           \
    X(HUNT_BADGER, 21)        \
    X(ICE_CORN, 22)
HT_REFLECTED_ENUM(QuestKind, int, HT_QUEST_KINDS)
