#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class SceneObject;

// One ray hit. Plain data, valid for the frame of the query: `collider` is a raw pointer
// to a live collider, and reads as dangling once that collider is destroyed (keep a
// Ref<Collider> to hold on to it).
struct RayHit {
    Vector3 point{0};    // where the ray met the surface, world units
    Vector3 normal{0};   // unit surface normal there, world axes, facing the ray
    float distance = 0;  // from the ray's origin to `point`, world units
    Collider* collider = nullptr;

    // The collider's object, alive as long as the collider. Throws std::logic_error for a
    // hit without a collider (one no query filled in).
    SceneObject& sceneObject() const;
};

}  // namespace engine
