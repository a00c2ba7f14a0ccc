#include "game/family/OutsideWife.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/WorldContext.h"

bool OutsideWife::MateAvailable() {
    const PlayerManager* player = Managers::playerManager.get();
    return player && !WorldContext::InWinterScene() &&
           player->level >= player->levelRequiredForWife && player->house && !player->haveWife;
}
