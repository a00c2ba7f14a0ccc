/*
 * Offers the quest outside winter to a player who has the level and a home but no mate.
 */
#include "game/quests/WifeQuest.h"

#include "game/player/PlayerManager.h"
#include "game/quests/QuestContext.h"

bool WifeQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return player && !QuestContext(world()).Winter() && player->level >= player->levelRequiredForWife && HasHome() &&
           !player->haveWife;
}
