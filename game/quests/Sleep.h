#pragma once

#include "game/quests/QuestBase.h"

// A sleep for a tired squirrel whose home has a nest that still holds.
class Sleep : public QuestBase {
public:
    static constexpr int kReward = 40;

    Sleep() : QuestBase(QuestKind::SLEEP) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;
};
