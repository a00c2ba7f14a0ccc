#pragma once

#include "game/creatures/AIid.h"
#include "game/quests/LevelGatedQuest.h"

// A hunting kind: counts kills of one creature kind up to a target of 1 or 2 and rewards a
// fixed amount per kill.
class HuntQuest : public LevelGatedQuest {
public:
    void Init() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

protected:
    HuntQuest(QuestKind kind, AIid prey, int rewardPerKill, int requiredLevel)
        : LevelGatedQuest(kind, requiredLevel), prey_(prey), rewardPerKill_(rewardPerKill) {}

private:
    AIid prey_;
    int rewardPerKill_;
};
