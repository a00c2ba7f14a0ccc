/*
 * Matches the gathered item number against the BERRY resource and rules out winter.
 */
#include "game/quests/CollectBerryQuest.h"

#include "game/quests/QuestContext.h"
#include "game/world/ItemScript.h"

bool CollectBerryQuest::Counts(int item) const { return item == static_cast<int>(ItemScript::ItemResource::BERRY); }

bool CollectBerryQuest::Fits() const { return !QuestContext(world()).Winter(); }
