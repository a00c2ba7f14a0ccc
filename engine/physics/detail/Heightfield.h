#pragma once

// Private to engine/physics: a terrain's heights as the physics world holds them, and an
// exact ray walk over the grid (Bullet's generic heightfield ray test goes through virtual
// triangle callbacks and costs several times more).

#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::detail {

// Bullet reads the heights in place: this copy stays alive as long as any shape uses it.
struct HeightfieldData {
    std::vector<float> heights;  // width x depth, rows of constant z
    int width = 0;
    int depth = 0;
    float minHeight = 0;
    float maxHeight = 0;

    float At(int x, int z) const { return heights[static_cast<std::size_t>(z) * width + x]; }
};

// A ray against the grid in grid space: sample (x, z) at (x * cell.x, height * cell.y,
// z * cell.z), cells split along the diagonal from (x + 1, z) to (x, z + 1) as Bullet does.
// The segment is from + t * (to - from), t in [0, maxFraction]. Triangles are two-sided;
// `normal` is unit and faces the ray.
bool RayHeightfield(const HeightfieldData& data, const btVector3& cell, const btVector3& from, const btVector3& to,
                    btScalar maxFraction, btScalar& fraction, btVector3& normal);

}  // namespace engine::detail
