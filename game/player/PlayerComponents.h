#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the locomotion and camera components: PlayerMove, RotationCorrector,
// OrbitCamera, LerpCamera.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);
