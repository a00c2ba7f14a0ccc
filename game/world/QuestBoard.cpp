/*
 * Finds the quest board through ImplementationLookup; the world overload first resolves that
 * world's Managers.
 */
#include "game/world/QuestBoard.h"

#include "game/core/ImplementationLookup.h"
#include "game/core/Managers.h"

IQuestBoard* QuestBoard::Of(Managers& managers) { return ImplementationLookup<IQuestBoard>::Of(managers); }

IQuestBoard* QuestBoard::Of(engine::World& world) { return Of(Managers::Of(world)); }
