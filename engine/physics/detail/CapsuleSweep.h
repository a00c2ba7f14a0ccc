#pragma once

// Private to engine/physics: exact sweeps of a capsule against triangles, for character
// controllers moving over terrains and meshes. Bullet's general convex cast (GJK with
// conservative advancement) iterates per triangle; these closed-form tests do not and are
// exact (bench/PhysicsBench.cpp, BM_ControllerMove, measures the controller's move).

#include <btBulletCollisionCommon.h>

namespace engine::detail {

// A capsule: the segment from `a` to `b` (equal for a sphere) inflated by `radius`.
struct SweptCapsule {
    btVector3 a;
    btVector3 b;
    btScalar radius;
};

struct TriangleHit {
    btScalar fraction = 1;      // along the motion, 0..1
    btVector3 point{0, 0, 0};   // on the triangle, at the time of contact
    btVector3 normal{0, 0, 0};  // unit, from the triangle towards the capsule
};

// The first contact of `capsule` moving by `motion` with triangle `v`, no later than
// `maxFraction`. A capsule that already overlaps the triangle hits it at fraction 0 when it
// moves towards it, and passes otherwise (it may move out).
bool SweepCapsuleTriangle(const SweptCapsule& capsule, const btVector3& motion, const btVector3 v[3],
                          btScalar maxFraction, TriangleHit& hit);

// Closest points of a segment and a triangle.
void ClosestSegmentTriangle(const btVector3& a, const btVector3& b, const btVector3 v[3], btVector3& onSegment,
                            btVector3& onTriangle);

}  // namespace engine::detail
