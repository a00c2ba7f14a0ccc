#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/Notification.h"
#include "game/services/LocalGamesService.h"

// Every achievement one world's games service unlocks, after its onUnlocked: the HUD's notice
// and a run's summary listen.
class AchievementNews : public GamePart {
public:
    explicit AchievementNews(engine::World&) {}
    static AchievementNews& Of(engine::World& world) { return Managers::Of(world).Part<AchievementNews>(); }

    Notification<const AchievementDefinition&> AchievementUnlocked;
};
