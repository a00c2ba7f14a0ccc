#pragma once

#include <vector>

#include "game/quests/QuestBase.h"

// A kind offered from a level on, once the kinds it follows are done (the gathering and
// hunting kinds).
class LevelGatedQuest : public QuestBase {
public:
    // List indices of kinds whose entry test must be false (0: the player has a home).
    std::vector<int> requireComplete{0};
    int requiredLevel;

    void Visit(engine::FieldVisitor& v) override;
    bool IsSatisfies() override;

protected:
    LevelGatedQuest(QuestKind kind, int requiredLevel) : QuestBase(kind), requiredLevel(requiredLevel) {}
    // The kind's own part of the entry test (season, highest level).
    virtual bool Fits() const { return true; }
};
