#pragma once

#include <any>

#include "game/core/AchievementsEvent.h"

// The single entry for gameplay events that count towards achievements.
class Achievements {
public:
    // Grants happen only while signed in to the games service; otherwise events are ignored.
    static void EventAction(AchievementsEvent e, std::any value1 = {}, std::any value2 = {});
};
