/*
 * Pairs concrete collider types, the character controller included, with the text names a
 * component registry knows them by.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Each name is a separate string, so renaming a class leaves its registered name unchanged.
// Collider itself cannot be created, as its BuildShape is pure virtual.
void RegisterPhysicsComponents(ComponentRegistry& r) {
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<CylinderCollider>("CylinderCollider");
    r.Register<TerrainCollider>("TerrainCollider");
    r.Register<MeshCollider>("MeshCollider");
    r.Register<CharacterController>("CharacterController");
}

}  // namespace engine
