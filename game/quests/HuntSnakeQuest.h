#pragma once

#include "game/quests/HuntQuest.h"

// Snakes to bite, in summer from level 3: 50 a kill.
class HuntSnakeQuest : public HuntQuest {
public:
    HuntSnakeQuest() : HuntQuest(QuestKind::HUNT_SNAKE, AIid::SNAKE, 50, 3) {}

protected:
    bool Fits() const override;
};
