#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the world's components (items, homes and their interiors, heaps and snowfall, acorns, regions, water,
// billboards).
void RegisterWorldComponents(engine::ComponentRegistry& registry);
