/*
 * Looks up the world's PhysicsWorld once and keeps its address.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace engine {

Physics::Physics(World& world) : system_(&world.GetSystem<PhysicsWorld>()) {}

}  // namespace engine
