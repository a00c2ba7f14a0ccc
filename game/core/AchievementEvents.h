#pragma once

#include <any>

#include "engine/core/World.h"
#include "game/core/AchievementsEvent.h"
#include "game/core/Managers.h"
#include "game/core/Notification.h"

// The gameplay events of one world that count towards achievements, told by the parts below
// the games service; the achievement tracker beside the player's games-service client
// listens. value1 is the event's value, as AchievementsEvent describes it.
class AchievementEvents : public GamePart {
public:
    explicit AchievementEvents(engine::World&) {}
    static AchievementEvents& Of(engine::World& world) { return Managers::Of(world).Part<AchievementEvents>(); }

    Notification<AchievementsEvent, const std::any&> Happened;
};
