#include "game/services/Achievements.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/services/GPScript.h"

bool Achievements::SignedIn() {
    auto* player = Managers::playerManager.get();
    GPScript* service = player ? player->gpScript.get() : nullptr;
    return service && service->authenticated;
}

void Achievements::EventAction(AchievementsEvent, std::any, std::any) {
    if (!SignedIn())
        return;
}

void Achievements::EatAchieve() {
    if (!SignedIn())
        return;
}

void Achievements::AllAchieve() {
    if (!SignedIn())
        return;
}

void Achievements::GoldCornsAchieve() {
    if (!SignedIn())
        return;
}

void Achievements::IceCornAchieve() {
    if (!SignedIn())
        return;
}
