#pragma once

#include <vector>

#include "game/quests/QuestBase.h"

// A gathering kind: counts food of the right kind dropped into a hollow, from 0 to a target
// of 3, 4 or 5, and rewards 60.
class GatherQuest : public QuestBase {
public:
    static constexpr int kReward = 60;

    // List indices of kinds whose entry test must be false (0: the player has a home).
    std::vector<int> requireComplete{0};
    int requiredLevel;

    void Visit(engine::FieldVisitor& v) override;

    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

protected:
    GatherQuest(int helpImageId, int requiredLevel) : QuestBase(helpImageId), requiredLevel(requiredLevel) {}
    // The dropped item kind counts for this quest.
    virtual bool Counts(int item) const = 0;
    // The kind's own part of the entry test (season, highest level).
    virtual bool Fits() const { return true; }
};
