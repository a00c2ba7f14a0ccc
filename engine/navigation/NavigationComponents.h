#pragma once

namespace engine {

class ComponentRegistry;

// Registers "NavMeshAgent" and "NavMeshSurface" for content files.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
