/*
 * Reaches the object through the hit's collider, which must be set.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

}  // namespace engine
