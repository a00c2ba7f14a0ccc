/*
 * Declares the single call that registers the developer components by name.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);
