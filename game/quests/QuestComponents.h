#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the 22 quest kinds under their class names.
void RegisterQuestComponents(engine::ComponentRegistry& registry);
