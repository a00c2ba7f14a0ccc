#pragma once

#include "game/quests/HuntQuest.h"

// Squirrels to bite, from level 3: 40 a kill.
class HuntSquirrelQuest : public HuntQuest {
public:
    HuntSquirrelQuest() : HuntQuest(QuestKind::HUNT_SQUIRREL, AIid::SQUIRREL, 40, 3) {}
};
