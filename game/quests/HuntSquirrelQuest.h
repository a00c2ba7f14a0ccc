#pragma once

#include "game/quests/HuntQuest.h"

// Squirrels to bite, from level 3: 40 a kill.
class HuntSquirrelQuest : public HuntQuest {
public:
    HuntSquirrelQuest() : HuntQuest(4, AIid::SQUIRREL, 40, 3) {}
};
