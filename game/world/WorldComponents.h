#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the world's components (items, homes and their interiors, heaps, acorns).
void RegisterWorldComponents(engine::ComponentRegistry& registry);
