/*
 * Resolves a hit to its object through the collider, refusing a hit that has none.
 */
#include "engine/physics/RayHit.h"

#include <stdexcept>

#include "engine/physics/Collider.h"

namespace engine {

SceneObject& RayHit::sceneObject() const {
    if (!collider) throw std::logic_error("RayHit::sceneObject: the hit has no collider (no query filled it in)");
    return collider->sceneObject();
}

}  // namespace engine
