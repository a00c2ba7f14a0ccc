/*
 * Finds the child through the implementation registered with Managers, taken directly or from a
 * world.
 */
#include "game/world/FamilyChild.h"

#include "game/core/ImplementationLookup.h"
#include "game/core/Managers.h"

IFamilyChild* FamilyChild::Of(Managers& managers) { return ImplementationLookup<IFamilyChild>::Of(managers); }

IFamilyChild* FamilyChild::Of(engine::World& world) { return Of(Managers::Of(world)); }
