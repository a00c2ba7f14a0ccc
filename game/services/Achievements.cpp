#include "game/services/Achievements.h"

#include "game/core/Managers.h"
#include "game/core/PlayerManager.h"
#include "game/services/GPScript.h"

void Achievements::EventAction(AchievementsEvent, std::any, std::any) {
    auto* player = Managers::playerManager.get();
    GPScript* service = player ? player->gpScript.get() : nullptr;
    if (!service || !service->authenticated) return;
}
