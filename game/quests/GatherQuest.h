#pragma once

#include "game/quests/LevelGatedQuest.h"

// A gathering kind: counts food of the right kind dropped into a hollow, from 0 to a target
// of 3, 4 or 5, and rewards 60.
class GatherQuest : public LevelGatedQuest {
public:
    static constexpr int kReward = 60;

    void Init() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

protected:
    GatherQuest(QuestKind kind, int requiredLevel) : LevelGatedQuest(kind, requiredLevel) {}
    // The dropped item kind counts for this quest.
    virtual bool Counts(int item) const = 0;
};
