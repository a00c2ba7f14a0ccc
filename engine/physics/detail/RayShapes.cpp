/*
 * Finds where a segment enters a sphere, box, capsule or cylinder by solving for the surface
 * directly. RayShape reads the dimensions from the Bullet shape and passes them to the matching
 * solver, and the capsule reuses the sphere solver for its caps. The solvers share one convention:
 * d is the whole segment, not a unit vector, so t is a fraction of it, and a start inside the
 * shape is a miss. The outputs mean something only after Hit, since a miss may already have
 * written to them.
 */
#include "engine/physics/detail/RayShapes.h"

#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

// Compared with single components of d, but also with the squared length across an axis, where it
// stands for a length of 1e-6.
constexpr btScalar kParallel = 1e-12f;

// Solves a*t^2 + 2*b*t + c = 0 and takes the nearer root. For r = 1 at the origin and a segment
// from x = 3 to x = -1: a = 16, b = -12, c = 8, disc = 16, so t = (12 - 4) / 16 = 0.5, which is x
// = 1.
RayShapeResult RaySphere(btScalar r, const btVector3& center, const btVector3& from, const btVector3& d, btScalar& t,
                         btVector3& n) {
    btVector3 m = from - center;
    btScalar c = m.dot(m) - r * r;
    if (c <= 0) return RayShapeResult::Miss;  // inside
    btScalar a = d.dot(d);
    btScalar b = m.dot(d);
    // A segment of zero length gives b = 0 and leaves here too, before the division by a.
    if (b >= 0) return RayShapeResult::Miss;  // pointing away
    btScalar disc = b * b - a * c;
    if (disc < 0) return RayShapeResult::Miss;
    t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t > 1) return RayShapeResult::Miss;
    n = (m + d * t) / r;
    return RayShapeResult::Hit;
}

RayShapeResult RayBox(const btVector3& h, const btVector3& from, const btVector3& d, btScalar& t, btVector3& n) {
    // Strict, so a start exactly on a face goes on to the slab test and, heading inwards, hits at
    // 0.
    if (std::fabs(from.x()) < h.x() && std::fabs(from.y()) < h.y() && std::fabs(from.z()) < h.z()) {
        return RayShapeResult::Miss;  // inside
    }
    btScalar tEnter = -BT_LARGE_FLOAT;
    btScalar tExit = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    // The ray is in the box while it is between all three pairs of faces: from the latest entry to
    // the earliest exit. With h = 1, from x = -3 and d.x = 4, x is entered at 0.5 and left at 1,
    // giving a hit at 0.5 with normal -x.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < kParallel) {
            if (from[i] < -h[i] || from[i] > h[i]) return RayShapeResult::Miss;
            continue;
        }
        btScalar inv = 1 / d[i];
        btScalar t0 = (-h[i] - from[i]) * inv;
        btScalar t1 = (h[i] - from[i]) * inv;
        btScalar s = -1;  // entering through the -h face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // Strict, so when two faces are reached together at an edge, the lower axis gives the
        // normal.
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
            sign = s;
        }
        tExit = std::fmin(tExit, t1);
    }
    // axis stays -1 when d is near zero on all three axes.
    if (axis < 0 || tEnter < 0 || tEnter > tExit || tEnter > 1) return RayShapeResult::Miss;
    t = tEnter;
    n.setValue(0, 0, 0);
    n[axis] = sign;
    return RayShapeResult::Hit;
}

// Axis-aligned capsule (axis k): segment from -H to +H, radius r.
RayShapeResult RayCapsule(int k, btScalar r, btScalar H, const btVector3& from, const btVector3& d, btScalar& t,
                          btVector3& n) {
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    // Inside: within r of the segment.
    btScalar ax = std::fmax(-H, std::fmin(H, from[k]));
    btVector3 closest(0, 0, 0);
    closest[k] = ax;
    if ((from - closest).length2() <= r * r) return RayShapeResult::Miss;

    // Any value above 1 means no hit yet; the check at the end relies on it.
    btScalar best = 2;
    btVector3 bestN;
    // The side: solve in the plane across the axis.
    btScalar a = d[i] * d[i] + d[j] * d[j];
    // A ray along the axis cannot enter through the side, only through a cap.
    if (a > kParallel) {
        btScalar b = from[i] * d[i] + from[j] * d[j];
        btScalar c = from[i] * from[i] + from[j] * from[j] - r * r;
        btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar s = (-b - std::sqrt(disc)) / a;
            if (s >= 0 && s <= 1) {
                btScalar along = from[k] + d[k] * s;
                // Past the ends of the segment the side does not exist, and the caps decide.
                if (along >= -H && along <= H) {
                    best = s;
                    btVector3 p = from + d * s;
                    bestN.setValue(0, 0, 0);
                    bestN[i] = p[i] / r;
                    bestN[j] = p[j] / r;
                }
            }
        }
    }
    // The caps.
    for (btScalar end : {-H, H}) {
        btVector3 c(0, 0, 0);
        c[k] = end;
        btScalar s = 0;
        btVector3 capN;
        if (RaySphere(r, c, from, d, s, capN) == RayShapeResult::Hit && s < best) {
            // Only the outer half of the cap sphere belongs to the capsule.
            btScalar along = from[k] + d[k] * s;
            // An entry on the inner half lies within the capsule's body, so it is not on the
            // surface: with H = 1, a hit on the upper sphere at 0.8 is ignored. With H = 0 neither
            // sign test can pass, so the whole sphere is accepted.
            if ((end < 0 && along <= end) || (end > 0 && along >= end) || H == 0) {
                best = s;
                bestN = capN;
            }
        }
    }
    if (best > 1) return RayShapeResult::Miss;
    t = best;
    n = bestN;
    return RayShapeResult::Hit;
}

// Axis-aligned cylinder (axis k), radius r, half length H.
RayShapeResult RayCylinder(int k, btScalar r, btScalar H, const btVector3& from, const btVector3& d, btScalar& t,
                           btVector3& n) {
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    btScalar radial2 = from[i] * from[i] + from[j] * from[j];
    if (radial2 < r * r && std::fabs(from[k]) < H) return RayShapeResult::Miss;  // inside

    btScalar best = 2;
    btVector3 bestN;
    btScalar a = d[i] * d[i] + d[j] * d[j];
    if (a > kParallel) {
        btScalar b = from[i] * d[i] + from[j] * d[j];
        btScalar c = radial2 - r * r;
        btScalar disc = b * b - a * c;
        // c > 0 means the start is outside the endless cylinder around the axis. From within that
        // radius, only a cap can be entered.
        if (disc >= 0 && c > 0) {
            btScalar s = (-b - std::sqrt(disc)) / a;
            btScalar along = from[k] + d[k] * s;
            if (s >= 0 && s <= 1 && along >= -H && along <= H) {
                best = s;
                btVector3 p = from + d * s;
                bestN.setValue(0, 0, 0);
                bestN[i] = p[i] / r;
                bestN[j] = p[j] / r;
            }
        }
    }
    // A ray parallel to the cap planes never crosses them, and s below would divide by almost
    // zero.
    if (std::fabs(d[k]) > kParallel) {
        for (btScalar end : {-H, H}) {
            // Only the cap facing the ray's origin can be entered.
            if ((end > 0 && from[k] < end) || (end < 0 && from[k] > end)) continue;
            btScalar s = (end - from[k]) / d[k];
            // An equal s keeps the side's normal when the ray enters right at the rim.
            if (s < 0 || s > 1 || s >= best) continue;
            btVector3 p = from + d * s;
            if (p[i] * p[i] + p[j] * p[j] <= r * r) {
                best = s;
                bestN.setValue(0, 0, 0);
                bestN[k] = end > 0 ? 1 : -1;
            }
        }
    }
    if (best > 1) return RayShapeResult::Miss;
    t = best;
    n = bestN;
    return RayShapeResult::Hit;
}

}  // namespace

RayShapeResult RayShape(const btCollisionShape& shape, const btVector3& from, const btVector3& to, btScalar& fraction,
                        btVector3& normal) {
    const btVector3 d = to - from;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), btVector3(0, 0, 0), from, d,
                             fraction, normal);
        case BOX_SHAPE_PROXYTYPE:
            // The extents with margin are the box's real outer size; Bullet stores them reduced by
            // the margin.
            return RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, d, fraction, normal);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            // Bullet's half height covers only the straight segment between the cap centres, which
            // is the H that RayCapsule expects.
            return RayCapsule(c.getUpAxis(), c.getRadius(), c.getHalfHeight(), from, d, fraction, normal);
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCylinderShape&>(shape);
            int k = c.getUpAxis();
            btVector3 h = c.getHalfExtentsWithMargin();
            // The radius is read from just one of the two cross axes, so the cross-section is
            // taken to be round. For up axis y (k = 1) that is h[2], with h[1] as the half length.
            return RayCylinder(k, h[(k + 1) % 3], h[k], from, d, fraction, normal);
        }
        // Leaves fraction and normal untouched.
        default: return RayShapeResult::NotPrimitive;
    }
}

}  // namespace engine::detail
