/*
 * Finds the object behind a hit; `collider` must be non-null and alive.
 */
#include "engine/physics/RayHit.h"

#include "engine/physics/Collider.h"

namespace engine {

SceneObject& RayHit::sceneObject() const { return collider->sceneObject(); }

}  // namespace engine
