#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "game/core/Notification.h"
#include "game/services/LocalGamesService.h"

// Every achievement one world's games service unlocks, after its onUnlocked: the HUD's notice
// and a run's summary listen.
class AchievementNews : public engine::WorldSystem {
public:
    explicit AchievementNews(engine::World&) {}
    static AchievementNews& Of(engine::World& world) { return world.GetSystem<AchievementNews>(); }

    Notification<const AchievementDefinition&> AchievementUnlocked;
};
