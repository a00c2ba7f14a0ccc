#pragma once

#include "engine/core/Task.h"
#include "game/quests/QuestBase.h"

// A frozen squirrel in winter warms up to full warmth; only the warmth ends it.
class GetWarmQuest : public QuestBase {
public:
    static constexpr float kColdBelow = 0.3f;
    static constexpr int kReward = 100;

    GetWarmQuest() : QuestBase(QuestKind::GET_WARM) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

private:
    // Every 0.3 s: the warmth as progress, completed once it is full.
    engine::Task QuestState();
    void WritePercentage() const;
};
