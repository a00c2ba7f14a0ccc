#pragma once

#include "game/quests/SingleEventQuest.h"

// A golden acorn to find, in summer, while the golden acorns' achievement is open.
class GoldCornQuest : public SingleEventQuest {
public:
    // The games-service achievement it leads to.
    static constexpr const char* kAchievement = "achievement_gold_rush";

    GoldCornQuest() : SingleEventQuest(QuestKind::GOLD_CORN, QuestEvent::GOLD_CORN_FINDED, 60) {}
    bool IsSatisfies() override;
};
