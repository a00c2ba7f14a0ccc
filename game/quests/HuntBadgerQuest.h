#pragma once

#include "game/quests/HuntQuest.h"

// Badgers to bite, from level 3: 60 a kill.
class HuntBadgerQuest : public HuntQuest {
public:
    HuntBadgerQuest() : HuntQuest(QuestKind::HUNT_BADGER, AIid::BADGER, 60, 3) {}
};
