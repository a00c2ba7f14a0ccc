/*
 * Matches the gathered item number against the MUSHROOM resource and rules the quest out in
 * winter.
 */
#include "game/quests/CollectMushroomQuest.h"

#include "game/quests/QuestContext.h"
#include "game/world/ItemScript.h"

bool CollectMushroomQuest::Counts(int item) const {
    return item == static_cast<int>(ItemScript::ItemResource::MUSHROOM);
}

bool CollectMushroomQuest::Fits() const { return !QuestContext(world()).Winter(); }
