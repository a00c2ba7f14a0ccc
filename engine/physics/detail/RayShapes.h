#pragma once

// Private to engine/physics: exact ray tests against the primitive shapes, in the shape's
// own frame. Bullet's general convex ray cast (GJK) stops a few millimetres short on
// rounded shapes; these are exact and cheaper.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

enum class RayShapeResult {
    NotPrimitive,  // not a sphere, box, capsule or cylinder: use Bullet's ray test
    Miss,          // missed, or the ray starts inside the shape
    Hit,
};

// Ray from `from` to `to` (shape-local). On a hit, `fraction` is in [0, 1] along the
// segment and `normal` the unit outward normal (shape-local).
RayShapeResult RayShape(const btCollisionShape& shape, const btVector3& from, const btVector3& to, btScalar& fraction,
                        btVector3& normal);

}  // namespace engine::detail
