#pragma once

#include <cstdint>
#include <vector>

// Private to engine/physics: a collider's presence in the physics world.

#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/ColliderShape.h"

namespace engine::detail {

struct ColliderBody {
    btCollisionObject object;
    ColliderShape shape;
    btVector3 turnedOffset{0, 0, 0};  // the shape's offset turned by the pose's rotation
    bool hasShape = false;            // the collider described a valid shape
    bool inBullet = false;            // the collision object is in the Bullet world
    int index = -1;                   // in PhysicsWorldImpl::colliders and ::poses
    int triggerIndex = -1;            // in PhysicsWorldImpl::triggers
    bool triggerDirty = false;        // its trigger overlaps are to be found again (moved, new, changed)
    std::vector<int> pairs;           // its trigger pairs: slots in the TriggerTracker
    int watchId = -1;                 // its transform's entry in PhysicsWorldImpl::watched
    // The world's structure version + 1 when its object was last found without a stay
    // handler (0: not known).
    std::uint64_t noStayAt = 0;
};

// The object's world pose when its collider was last synchronised. Kept in a dense array
// beside the collider list, so that a synchronisation reads one transform per collider and
// little else.
struct SyncedPose {
    const Transform* transform = nullptr;
    std::uint64_t version = 0;  // the transform's version when last synced
    int layer = 0;
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
};

}  // namespace engine::detail
