#pragma once

#include <vector>

#include "game/creatures/AIid.h"
#include "game/quests/QuestBase.h"

// A hunting kind: counts kills of one creature kind up to a target of 1 or 2 and rewards a
// fixed amount per kill.
class HuntQuest : public QuestBase {
public:
    // List indices of kinds whose entry test must be false (0: the player has a home).
    std::vector<int> requireComplete{0};
    int requiredLevel;

    void Visit(engine::FieldVisitor& v) override;

    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

protected:
    HuntQuest(int helpImageId, AIid prey, int rewardPerKill, int requiredLevel)
        : QuestBase(helpImageId), requiredLevel(requiredLevel), prey_(prey), rewardPerKill_(rewardPerKill) {}
    // The kind's own part of the entry test (the season).
    virtual bool Fits() const { return true; }

private:
    AIid prey_;
    int rewardPerKill_;
};
