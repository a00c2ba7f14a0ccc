#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the family's components: the mate and child figures and the child's needs.
void RegisterFamilyComponents(engine::ComponentRegistry& r);
