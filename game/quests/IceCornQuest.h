#pragma once

#include "game/quests/SingleEventQuest.h"

// An ice acorn to find, in winter, while some are left and their achievement is open.
class IceCornQuest : public SingleEventQuest {
public:
    // The games-service achievement it leads to.
    static constexpr const char* kAchievement = "achievement_ice_rush";

    IceCornQuest() : SingleEventQuest(QuestKind::ICE_CORN, QuestEvent::ICE_CORN_FINDED, 100) {}
    bool IsSatisfies() override;
};
