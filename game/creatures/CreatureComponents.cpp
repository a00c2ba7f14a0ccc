/*
 * Ties each creature component class to the string that the registry knows it by.
 */
#include "game/creatures/CreatureComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/creatures/AIScript.h"
#include "game/creatures/WayPoint.h"

void RegisterCreatureComponents(engine::ComponentRegistry& registry) {
    registry.Register<AIScript>("AIScript");
    registry.Register<WayPoint>("WayPoint");
}
