#pragma once

#include <vector>

#include "game/quests/SingleEventQuest.h"

// A region not yet explored, from level 3, while the explorer achievement is open.
class ExploreQuest : public SingleEventQuest {
public:
    // The games-service achievement it leads to.
    static constexpr const char* kAchievement = "achievement_explorer";

    ExploreQuest() : SingleEventQuest(QuestKind::EXPLORE, QuestEvent::TERRITORY_EXPLORED, 40) {}
    // List indices of kinds whose entry test must be false (0: the player has a home).
    std::vector<int> requireComplete{0};
    int requiredLevel = 3;

    void Visit(engine::FieldVisitor& v) override;
    bool IsSatisfies() override;
};
