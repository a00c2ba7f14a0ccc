#pragma once

// Private to engine/physics: whether a box and a triangle overlap (separating axes,
// Akenine-Möller). Used by overlap queries against terrains and meshes, where Bullet's
// general contact algorithm (GJK with EPA for a box without margin) iterates per triangle
// (bench/PhysicsBench.cpp, BM_OverlapBoxAllLayers, measures the query).

#include <btBulletCollisionCommon.h>

namespace engine::detail {

// `v` in the box's frame: the box is centred at the origin with half extents `half`.
// Touching counts as overlapping.
bool BoxTriangleOverlap(const btVector3& half, const btVector3 v[3]);

}  // namespace engine::detail
