#include "engine/physics/detail/BoxTriangle.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Projections of the triangle and the box on `axis` do not overlap.
bool Separated(const btVector3& axis, const btVector3& half, const btVector3 v[3]) {
    btScalar p0 = axis.dot(v[0]), p1 = axis.dot(v[1]), p2 = axis.dot(v[2]);
    btScalar r = half.x() * std::fabs(axis.x()) + half.y() * std::fabs(axis.y()) + half.z() * std::fabs(axis.z());
    return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
}

}  // namespace

bool BoxTriangleOverlap(const btVector3& half, const btVector3 v[3]) {
    // The box's faces.
    for (int i = 0; i < 3; ++i) {
        btScalar lo = std::min({v[0][i], v[1][i], v[2][i]});
        btScalar hi = std::max({v[0][i], v[1][i], v[2][i]});
        if (lo > half[i] || hi < -half[i]) return false;
    }
    // The triangle's plane.
    const btVector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    btVector3 n = e[0].cross(e[1]);
    if (n.length2() > 1e-20f && Separated(n, half, v)) return false;
    // Box axes crossed with the triangle's edges.
    static const btVector3 kAxes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    for (const btVector3& a : kAxes) {
        for (const btVector3& edge : e) {
            btVector3 axis = a.cross(edge);
            if (axis.length2() > 1e-20f && Separated(axis, half, v)) return false;
        }
    }
    return true;
}

}  // namespace engine::detail
