#pragma once

#include "engine/core/Task.h"
#include "game/quests/QuestBase.h"

// A child with the mate: first the food it needs in the home, then the child itself.
class ChildQuest : public QuestBase {
public:
    static constexpr int kReward = 200;

    ChildQuest() : QuestBase(QuestKind::CHILD) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

private:
    // Every 0.3 s: the food still needed, or 0/1 once it is there.
    engine::Task QuestState();
    bool FoodReady(const House& home) const;
    // The food units a child needs: the player's foodForChild part of the store, plus one.
    int FoodNeeded(const House& home) const;
};
