/*
 * Joins four tests into one offer rule: listed kinds no longer on offer, a player present, the
 * level reached, and the subclass's Fits.
 */
#include "game/quests/LevelGatedQuest.h"

#include "engine/scene/FieldVisitor.h"
#include "game/player/PlayerManager.h"

void LevelGatedQuest::Visit(engine::FieldVisitor& v) {
    v.Field("requireComplete", requireComplete);
    v.Field("requiredLevel", requiredLevel);
}

bool LevelGatedQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return Required(requireComplete) && player && player->level >= requiredLevel && Fits();
}
