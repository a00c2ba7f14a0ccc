#pragma once

#include "game/quests/GatherQuest.h"

// Mushrooms brought home, in summer from level 3.
class CollectMushroomQuest : public GatherQuest {
public:
    CollectMushroomQuest() : GatherQuest(QuestKind::COLLECT_MUSHROOM, 3) {}

protected:
    bool Counts(int item) const override;
    bool Fits() const override;
};
