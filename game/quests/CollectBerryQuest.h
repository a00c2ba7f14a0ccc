#pragma once

#include "game/quests/GatherQuest.h"

// Berries brought home, in summer from level 3.
class CollectBerryQuest : public GatherQuest {
public:
    CollectBerryQuest() : GatherQuest(QuestKind::COLLECT_BERRY, 3) {}

protected:
    bool Counts(int item) const override;
    bool Fits() const override;
};
