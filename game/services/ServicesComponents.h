#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterServicesComponents(engine::ComponentRegistry& registry);
// The services' state that outlives a world (a new run in the same process).
void ResetServicesStatics();
