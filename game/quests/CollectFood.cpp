/*
 * Has GatherQuest count whatever IsFood() accepts, and refuses entry once the player's level
 * exceeds maxLevel.
 */
#include "game/quests/CollectFood.h"

#include "engine/scene/FieldVisitor.h"
#include "game/player/PlayerManager.h"

void CollectFood::Visit(engine::FieldVisitor& v) {
    // Without this call the inherited requireComplete and requiredLevel would not be visited.
    GatherQuest::Visit(v);
    v.Field("maxLevel", maxLevel);
}

bool CollectFood::Counts(int item) const { return IsFood(item); }

bool CollectFood::Fits() const {
    const PlayerManager* player = Player();
    return player && player->level <= maxLevel;
}
