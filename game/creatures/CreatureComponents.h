#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the creatures' components (AIScript, WayPoint) under their type names.
void RegisterCreatureComponents(engine::ComponentRegistry& registry);
