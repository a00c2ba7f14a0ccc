#pragma once

#include "game/quests/GatherQuest.h"

// Acorns brought home, from level 3.
class CollectCornQuest : public GatherQuest {
public:
    CollectCornQuest() : GatherQuest(QuestKind::COLLECT_CORN, 3) {}

protected:
    bool Counts(int item) const override;
};
