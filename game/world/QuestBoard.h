#pragma once

#include "engine/core/World.h"
#include "game/world/IQuestBoard.h"

class Managers;

// The IQuestBoard of the quest manager a world's Managers registered, or null without one.
struct QuestBoard {
    static IQuestBoard* Of(Managers& managers);
    static IQuestBoard* Of(engine::World& world);
};
