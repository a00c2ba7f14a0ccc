/*
 * Offers the drink only to a thirsty player with a home.
 */
#include "game/quests/ThirstQuest.h"

#include "game/player/PlayerManager.h"

bool ThirstQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return HasHome() && player && player->thirsty;
}
