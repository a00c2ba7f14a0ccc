#pragma once

#include "game/quests/SingleEventQuest.h"

// A drink for a thirsty squirrel.
class ThirstQuest : public SingleEventQuest {
public:
    ThirstQuest() : SingleEventQuest(QuestKind::THIRST, QuestEvent::WATER_DRINKED, 30) {}
    bool IsSatisfies() override;
};
