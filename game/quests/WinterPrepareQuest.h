#pragma once

#include "game/quests/QuestBase.h"

// Late in the summer: the home's food store filled up for the winter.
class WinterPrepareQuest : public QuestBase {
public:
    static constexpr int kReward = 100;
    // The part of the summer that must have passed.
    static constexpr float kLateSummer = 0.8f;

    WinterPrepareQuest() : QuestBase(QuestKind::WINTER_PREPARE) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;
};
