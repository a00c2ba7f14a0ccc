#pragma once

namespace engine {

class ComponentRegistry;

// Registers every engine component type under its content name.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
