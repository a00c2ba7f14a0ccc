/*
 * Fetches the world's InterfaceLink as a part of its Managers.
 */
#include "game/world/InterfaceLink.h"

#include "game/core/Managers.h"

InterfaceLink& InterfaceLink::Of(engine::World& world) { return Managers::Of(world).Part<InterfaceLink>(); }
