#pragma once

#include "engine/core/Task.h"
#include "game/quests/QuestBase.h"

// A hungry squirrel eats until its satiety is half a bar higher (at most full).
class Hungry : public QuestBase {
public:
    static constexpr float kHungryBelow = 0.3f;
    static constexpr int kEatReward = 60;
    static constexpr int kCheckReward = 100;

    Hungry() : QuestBase(QuestKind::HUNGRY) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

private:
    // Every second: satiety reached (rewarded 100) or the percentage rewritten.
    engine::Task SatietyState();
    // Progress from the satiety; true when the target is reached.
    bool TakeSatiety();
    void WritePercentage() const;

    // The satiety fraction to reach.
    float questHungryVal = 0;
};
