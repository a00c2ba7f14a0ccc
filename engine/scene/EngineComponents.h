#pragma once

namespace engine {

class ComponentRegistry;

// Registers every engine component type (navigation, ...) under its content name.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
