/*
 * Gives each navigation component the name content files use for it; renaming a string breaks
 * content that uses it.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavAgent>("NavAgent");
    registry.Register<NavMeshAsset>("NavMeshAsset");
}

}  // namespace engine
