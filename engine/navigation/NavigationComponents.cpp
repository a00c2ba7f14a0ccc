#include "engine/navigation/NavigationComponents.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshAgent>("NavMeshAgent");
    registry.Register<NavMeshSurface>("NavMeshSurface");
}

}  // namespace engine
