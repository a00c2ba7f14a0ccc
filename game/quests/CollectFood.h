#pragma once

#include "game/quests/GatherQuest.h"

// Any food brought home, for players up to maxLevel.
class CollectFood : public GatherQuest {
public:
    int maxLevel = 2;

    CollectFood() : GatherQuest(QuestKind::COLLECT_FOOD, 0) {}
    void Visit(engine::FieldVisitor& v) override;

protected:
    bool Counts(int item) const override;
    bool Fits() const override;
};
