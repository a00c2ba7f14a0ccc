/*
 * Has GatherQuest count CORN drops, leaving its default Fits() in place.
 */
#include "game/quests/CollectCornQuest.h"

#include "game/world/ItemScript.h"

bool CollectCornQuest::Counts(int item) const { return item == static_cast<int>(ItemScript::ItemResource::CORN); }
