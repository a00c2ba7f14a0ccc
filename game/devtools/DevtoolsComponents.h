#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterDevtoolsComponents(engine::ComponentRegistry& registry);
// The developer tools' state that outlives a world (a new run in the same process).
void ResetDevtoolsStatics();
