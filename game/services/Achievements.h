#pragma once

#include <any>

#include "game/core/AchievementsEvent.h"

// The single entry for gameplay events that count towards achievements, and the direct
// reports of the collectibles and the food store.
class Achievements {
public:
    // Grants happen only while signed in to the games service; otherwise events are ignored.
    static void EventAction(AchievementsEvent e, std::any value1 = {}, std::any value2 = {});

    // Eating from a home's food store. Advancing the eating achievements comes with the games
    // service's achievement list.
    static void EatAchieve();
    // Checks the achievement for having every other one. Comes with the achievement list.
    static void AllAchieve();
    // A golden acorn picked up. Comes with the achievement list.
    static void GoldCornsAchieve();
    // An ice acorn picked up. Comes with the achievement list.
    static void IceCornAchieve();

private:
    // The games service is present and signed in.
    static bool SignedIn();
};
