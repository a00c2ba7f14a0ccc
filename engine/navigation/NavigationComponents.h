#pragma once

namespace engine {

class ComponentRegistry;

// Registers "NavAgent" and "NavMeshAsset" for content files.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
