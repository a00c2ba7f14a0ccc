#pragma once

#include "game/quests/QuestBase.h"

// Branches brought to the worn nest of the home the quest started in, until it holds fully.
class RepairNestQuest : public QuestBase {
public:
    static constexpr int kReward = 60;
    static constexpr int kFullDurability = 100;

    // The nest durability under which the kind is offered.
    int minDurabilityForQuest = 70;
    // The hollow the quest is bound to, taken at Init.
    int houseId = -1;

    RepairNestQuest() : QuestBase(QuestKind::REPAIR_NEST) {}
    void Visit(engine::FieldVisitor& v) override;
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;
};
