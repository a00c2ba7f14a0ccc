#include "engine/physics/detail/CapsuleSweep.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr btScalar kEpsilon = 1e-7f;
// Contacts within this distance (world units) count as touching: a capsule that close is
// neither let through nor made to hit something it moves away from.
constexpr btScalar kTouch = 1e-4f;

btScalar ClampUnit(btScalar x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// Ericson, Real-Time Collision Detection, 5.1.5.
btVector3 ClosestPointTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Ericson 5.1.9: closest points of segments p1q1 and p2q2.
void ClosestSegmentSegment(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                           btVector3& c1, btVector3& c2) {
    btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kEpsilon && e <= kEpsilon) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kEpsilon) {
        t = ClampUnit(f / e);
    } else {
        btScalar c = d1.dot(r);
        if (e <= kEpsilon) {
            s = ClampUnit(-c / a);
        } else {
            btScalar b = d1.dot(d2);
            btScalar denom = a * e - b * b;
            s = denom > kEpsilon ? ClampUnit((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = ClampUnit(-c / a);
            } else if (t > 1) {
                t = 1;
                s = ClampUnit((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Distance along a ray (origin o, unit direction rd) to a capsule (p0, p1, r); negative
// when there is none (or the ray leaves it). The origin is outside the capsule, or within
// kTouch of its surface (then the distance may be slightly negative).
btScalar RayCapsuleDistance(const btVector3& o, const btVector3& rd, const btVector3& p0, const btVector3& p1,
                            btScalar r) {
    btVector3 ba = p1 - p0, oa = o - p0;
    btScalar baba = ba.dot(ba);
    auto sphere = [&](const btVector3& center) -> btScalar {
        btVector3 oc = o - center;
        btScalar b = rd.dot(oc);
        btScalar c = oc.dot(oc) - r * r;
        btScalar h = b * b - c;
        if (h < 0 || b > 0) return -1;
        return -b - std::sqrt(h);  // slightly negative when the origin is a hair inside
    };
    if (baba <= kEpsilon) return sphere(p0);
    btScalar bard = ba.dot(rd), baoa = ba.dot(oa), rdoa = rd.dot(oa), oaoa = oa.dot(oa);
    btScalar a = baba - bard * bard;
    if (a <= kEpsilon * baba) {
        // Along the axis: only a cap can be met first.
        btScalar t0 = sphere(p0), t1 = sphere(p1);
        if (t0 < -kTouch) return t1;
        if (t1 < -kTouch) return t0;
        return std::min(t0, t1);
    }
    btScalar b = baba * rdoa - baoa * bard;
    btScalar c = baba * oaoa - baoa * baoa - r * r * baba;
    btScalar h = b * b - a * c;
    if (h < 0) return -1;
    btScalar t = (-b - std::sqrt(h)) / a;
    btScalar y = baoa + t * bard;
    if (y > 0 && y < baba) return t;
    return sphere(y <= 0 ? p0 : p1);
}

// Fraction along `motion` (0..1) at which a point moving by it meets the capsule, or -1.
btScalar RayCapsuleFraction(const btVector3& o, const btVector3& motion, btScalar length, const btVector3& p0,
                            const btVector3& p1, btScalar r) {
    btScalar d = RayCapsuleDistance(o, motion / length, p0, p1, r);
    return d < -kTouch ? -1 : d / length;
}

// Squared distance from x to the segment p-q.
btScalar SegmentDistance2(const btVector3& x, const btVector3& p, const btVector3& q) {
    const btVector3 e = q - p;
    const btVector3 w = x - p;
    const btScalar ee = e.dot(e);
    const btScalar t = ee > kEpsilon ? ClampUnit(w.dot(e) / ee) : 0;
    return (w - e * t).length2();
}

bool InsideTriangle(const btVector3& p, const btVector3 v[3], const btVector3& n) {
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = v[i];
        const btVector3& b = v[(i + 1) % 3];
        if ((b - a).cross(p - a).dot(n) < -kEpsilon * n.length2()) return false;
    }
    return true;
}

}  // namespace

void ClosestSegmentTriangle(const btVector3& a, const btVector3& b, const btVector3 v[3], btVector3& onSegment,
                            btVector3& onTriangle) {
    btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
    btScalar da = n.dot(a - v[0]);
    btScalar db = n.dot(b - v[0]);
    if (da * db <= 0 && da != db) {
        btVector3 p = a + (b - a) * (da / (da - db));
        if (InsideTriangle(p, v, n)) {
            onSegment = onTriangle = p;
            return;
        }
    }
    btScalar best = BT_LARGE_FLOAT;
    auto consider = [&](const btVector3& s, const btVector3& t) {
        btScalar d = (s - t).length2();
        if (d < best) {
            best = d;
            onSegment = s;
            onTriangle = t;
        }
    };
    consider(a, ClosestPointTriangle(a, v[0], v[1], v[2]));
    consider(b, ClosestPointTriangle(b, v[0], v[1], v[2]));
    for (int i = 0; i < 3; ++i) {
        btVector3 s, t;
        ClosestSegmentSegment(a, b, v[i], v[(i + 1) % 3], s, t);
        consider(s, t);
    }
}

bool SweepCapsuleTriangle(const SweptCapsule& c, const btVector3& motion, const btVector3 v[3], btScalar maxFraction,
                          TriangleHit& hit) {
    const btScalar r = c.radius;
    btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
    btScalar n2 = n.length2();
    if (n2 <= kEpsilon * kEpsilon) return false;  // degenerate triangle
    n /= std::sqrt(n2);

    // Cheap rejection: the capsule stays more than r from the triangle's plane, on one side.
    btScalar sa = n.dot(c.a - v[0]), sb = n.dot(c.b - v[0]), sm = n.dot(motion) * maxFraction;
    btScalar lo = std::min({sa, sb, sa + sm, sb + sm});
    btScalar hi = std::max({sa, sb, sa + sm, sb + sm});
    if (lo > r || hi < -r) return false;

    // Already touching: hit at once when moving towards the triangle.
    if (std::min(std::fabs(sa), std::fabs(sb)) < r || sa * sb <= 0) {
        btVector3 ps, pt;
        ClosestSegmentTriangle(c.a, c.b, v, ps, pt);
        btVector3 away = ps - pt;
        btScalar d2 = away.length2();
        if (d2 < (r - kTouch) * (r - kTouch)) {
            if (d2 > kEpsilon) {
                away /= std::sqrt(d2);
            } else {
                away = (sa + sb >= 0) ? n : -n;
            }
            if (away.dot(motion) >= 0) return false;
            hit.fraction = 0;
            hit.point = pt;
            hit.normal = away;
            return true;
        }
    }

    const btScalar length = motion.length();
    if (length <= kEpsilon) return false;
    btScalar best = maxFraction;
    bool found = false;
    const btScalar slack = kTouch / length;
    auto take = [&](btScalar t) {
        if (t >= -slack && t <= best) {
            best = std::max(t, btScalar(0));
            found = true;
        }
    };

    // The face, met by the capsule's lowest point towards it (either end of the segment).
    for (const btVector3* e : {&c.a, &c.b}) {
        btScalar side = n.dot(*e - v[0]);
        btVector3 toward = side >= 0 ? n : -n;
        btScalar approach = toward.dot(motion);
        if (approach >= 0) continue;
        btScalar gap = std::fabs(side) - r;
        if (gap < -kTouch) continue;
        gap = std::max(gap, btScalar(0));
        btScalar t = -gap / approach;
        if (t > best) continue;
        btVector3 q = *e + motion * t - toward * r;
        if (InsideTriangle(q, v, n)) take(t);
    }
    // Edges and vertices. Every contact with an edge lies within r (and the touching
    // tolerances) of the box the capsule sweeps through: an edge farther from the box's
    // centre than its half diagonal and r, with a wide margin, cannot be met. Not so for a
    // motion shorter than the tolerance, whose slack takes even a miss (-1) as a contact.
    btVector3 boxLo = c.a, boxHi = c.a;
    for (const btVector3& e : {c.b, c.a + motion, c.b + motion}) {
        boxLo.setMin(e);
        boxHi.setMax(e);
    }
    const btVector3 centre = (boxLo + boxHi) * btScalar(0.5);
    const btScalar reach = (boxHi - boxLo).length() * btScalar(0.5) + r * btScalar(1.01) + btScalar(0.01);
    const bool farEdgesMiss = slack < 1;
    for (int i = 0; i < 3; ++i) {
        const btVector3& p = v[i];
        const btVector3& q = v[(i + 1) % 3];
        if (farEdgesMiss && SegmentDistance2(centre, p, q) > reach * reach) continue;
        take(RayCapsuleFraction(c.a, motion, length, p, q, r));
        if (c.b != c.a) take(RayCapsuleFraction(c.b, motion, length, p, q, r));
        take(RayCapsuleFraction(p, -motion, length, c.a, c.b, r));
        // The two segments' insides: their lines come within r of each other.
        btVector3 m = (c.b - c.a).cross(q - p);
        btScalar m2 = m.length2();
        if (m2 > kEpsilon) {
            m /= std::sqrt(m2);
            btScalar k = m.dot(c.a - p);
            btScalar kd = m.dot(motion);
            if (std::fabs(k) >= r && k * kd < 0) {
                btScalar t = ((k > 0 ? r : -r) - k) / kd;
                if (t >= 0 && t <= best) {
                    btVector3 s1, s2;
                    ClosestSegmentSegment(c.a + motion * t, c.b + motion * t, p, q, s1, s2);
                    if ((s1 - s2).length2() <= r * r * (1 + 1e-4f) + 1e-8f) take(t);
                }
            }
        }
    }
    if (!found) return false;

    btVector3 ps, pt;
    btVector3 offset = motion * best;
    ClosestSegmentTriangle(c.a + offset, c.b + offset, v, ps, pt);
    btVector3 away = ps - pt;
    btScalar d2 = away.length2();
    away = d2 > kEpsilon ? away / std::sqrt(d2) : (n.dot(c.a - v[0]) >= 0 ? n : -n);
    hit.fraction = best;
    hit.point = pt;
    hit.normal = away;
    return true;
}

}  // namespace engine::detail
