#pragma once

#include "game/quests/QuestBase.h"

// Branches brought to a home without a nest until the nest is built.
class CraftNest : public QuestBase {
public:
    static constexpr int kReward = 60;
    // Entering a home that already has a nest.
    static constexpr int kNestFoundReward = 20;

    CraftNest() : QuestBase(QuestKind::CRAFT_NEST) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

private:
    // Progress and target from the home's nest.
    void TakeFromHome(const House& home);
};
