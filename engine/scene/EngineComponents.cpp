#include "engine/scene/EngineComponents.h"

#include "engine/navigation/NavigationComponents.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) { RegisterNavigationComponents(registry); }

}  // namespace engine
