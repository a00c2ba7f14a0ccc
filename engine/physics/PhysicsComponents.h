#pragma once

namespace engine {

class ComponentRegistry;

// Registers the physics component types under the names content files use:
// "BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider",
// "TerrainCollider", "MeshCollider", "CharacterController".
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
