/*
 * Finds the player interface through a world's managers; the world overload forwards to the other.
 */
#include "game/world/WorldPlayer.h"

#include "game/core/ImplementationLookup.h"
#include "game/core/Managers.h"

IWorldPlayer* WorldPlayer::Of(Managers& managers) { return ImplementationLookup<IWorldPlayer>::Of(managers); }

IWorldPlayer* WorldPlayer::Of(engine::World& world) { return Of(Managers::Of(world)); }
