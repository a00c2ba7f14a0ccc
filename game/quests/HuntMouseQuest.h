#pragma once

#include "game/quests/HuntQuest.h"

// Mice to catch: 40 a kill.
class HuntMouseQuest : public HuntQuest {
public:
    HuntMouseQuest() : HuntQuest(QuestKind::HUNT_MOUSE, AIid::MOUSE, 40, 0) {}
};
