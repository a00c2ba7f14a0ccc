/*
 * Adds the season to the level gate: no offer in winter.
 */
#include "game/quests/HuntSnakeQuest.h"

#include "game/quests/QuestContext.h"

bool HuntSnakeQuest::Fits() const { return !QuestContext(world()).Winter(); }
