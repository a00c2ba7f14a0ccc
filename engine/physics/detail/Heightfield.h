#pragma once

// Private to engine/physics: a terrain's heights as the physics world holds them, and an
// exact ray walk over the grid (Bullet's generic heightfield ray test goes through virtual
// triangle callbacks and costs several times more).

#include <algorithm>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/CapsuleSweep.h"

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

// Hands `visit(const btVector3* v)` the triangles a btHeightfieldTerrainShape built on `data`
// (up axis y, float heights, no flips, scaled by `scaling`) hands its callbacks for the box
// [lo, hi] in shape space: the same triangles, in the same order, with the same vertices
// to the bit, read straight from the heights (Bullet reads each vertex through a virtual
// call). The float arithmetic mirrors Bullet's so that the results are identical. Cells
// whose x or z span lies entirely outside [keepLo, keepHi] are left out.
template <class Visit>
void ForEachHeightfieldTriangle(const HeightfieldData& data, const btVector3& scaling, const btVector3& lo,
                                const btVector3& hi, const btVector3& keepLo, const btVector3& keepHi, Visit&& visit) {
    if (data.width < 2 || data.depth < 2) return;
    const btScalar width = static_cast<btScalar>(data.width - 1);
    const btScalar length = static_cast<btScalar>(data.depth - 1);
    const btVector3 gridLo(0, data.minHeight, 0);
    const btVector3 gridHi(width, data.maxHeight, length);
    const btVector3 origin = btScalar(0.5) * (gridLo + gridHi);
    const btVector3 inverse(1.f / scaling[0], 1.f / scaling[1], 1.f / scaling[2]);
    // Rounded to the nearest sample, half away from zero, one sample wider on each side.
    auto quantize = [&](const btVector3& p, int axis) {
        btVector3 c = p;
        c.setMax(gridLo);
        c.setMin(gridHi);
        const btScalar x = c[axis];
        return x < 0.0 ? static_cast<int>(x - 0.5) : static_cast<int>(x + 0.5);
    };
    const btVector3 localLo = lo * inverse + origin;
    const btVector3 localHi = hi * inverse + origin;
    const int startX = std::max(quantize(localLo, 0) - 1, 0);
    const int endX = std::min(quantize(localHi, 0) + 1, data.width - 1);
    const int startZ = std::max(quantize(localLo, 2) - 1, 0);
    const int endZ = std::min(quantize(localHi, 2) + 1, data.depth - 1);
    const btScalar halfWidth = -width / btScalar(2.0);
    const btScalar halfLength = -length / btScalar(2.0);
    const btScalar originY = origin.getY();
    auto vertex = [&](int x, int z) {
        btVector3 v(halfWidth + static_cast<btScalar>(x), data.At(x, z) - originY,
                    halfLength + static_cast<btScalar>(z));
        return v * scaling;
    };
    auto outside = [](btScalar a, btScalar b, btScalar keepMin, btScalar keepMax) {
        return std::min(a, b) > keepMax || std::max(a, b) < keepMin;
    };
    for (int z = startZ; z < endZ; ++z) {
        if (outside((halfLength + static_cast<btScalar>(z)) * scaling.z(),
                    (halfLength + static_cast<btScalar>(z + 1)) * scaling.z(), keepLo.z(), keepHi.z())) {
            continue;
        }
        for (int x = startX; x < endX; ++x) {
            if (outside((halfWidth + static_cast<btScalar>(x)) * scaling.x(),
                        (halfWidth + static_cast<btScalar>(x + 1)) * scaling.x(), keepLo.x(), keepHi.x())) {
                continue;
            }
            const btVector3 v00 = vertex(x, z), v01 = vertex(x, z + 1), v10 = vertex(x + 1, z);
            const btVector3 v11 = vertex(x + 1, z + 1);
            // Bullet skips the first triangle when it lies entirely above or below the box,
            // and the second when the whole cell does.
            btScalar down = std::min({v00.y(), v01.y(), v10.y()}), up = std::max({v00.y(), v01.y(), v10.y()});
            if (!(down > hi.y() || up < lo.y())) {
                const btVector3 first[3] = {v00, v01, v10};
                visit(first);
            }
            down = std::min(down, v11.y());
            up = std::max(up, v11.y());
            if (!(down > hi.y() || up < lo.y())) {
                const btVector3 second[3] = {v10, v01, v11};
                visit(second);
            }
        }
    }
}

template <class Visit>
void ForEachHeightfieldTriangle(const HeightfieldData& data, const btVector3& scaling, const btVector3& lo,
                                const btVector3& hi, Visit&& visit) {
    const btVector3 all(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    ForEachHeightfieldTriangle(data, scaling, lo, hi, -all, all, visit);
}

// The first triangle of the grid (as in ForEachHeightfieldTriangle, shape space) that the
// capsule meets moving by `motion`, no later than `maxFraction`: the result of
// SweepCapsuleTriangle over the triangles Bullet would hand out for the swept box, the
// earliest kept and the first of equals, with the triangles that cannot be met skipped
// unswept. False when none is met.
bool SweepCapsuleHeightfield(const HeightfieldData& data, const btVector3& scaling, const SweptCapsule& capsule,
                             const btVector3& motion, btScalar maxFraction, TriangleHit& hit);

}  // namespace engine::detail
