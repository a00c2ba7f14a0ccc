/*
 * Declares the registration step that RegisterGameComponents runs for the services' components.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterServicesComponents(engine::ComponentRegistry& registry);
