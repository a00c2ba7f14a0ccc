#pragma once

#include "engine/core/Task.h"
#include "game/quests/QuestBase.h"

// Two of the child's needs fulfilled; named after the child's stage, done when it grows up.
class ChildGrowQuest : public QuestBase {
public:
    static constexpr int kReward = 100;

    ChildGrowQuest() : QuestBase(QuestKind::CHILD_GROW_NEWBORN) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

private:
    // Every 0.3 s: the name follows the child's stage; a child past both stages ends it.
    engine::Task QuestState();
};
