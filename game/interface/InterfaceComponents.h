#pragma once

namespace engine {
class ComponentRegistry;
}

// The interface's components by their content names.
void RegisterInterfaceComponents(engine::ComponentRegistry& registry);
