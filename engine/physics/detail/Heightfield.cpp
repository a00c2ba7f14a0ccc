/*
 * Answers two questions about a terrain's height grid: where a ray first hits it, and where a
 * moving capsule first meets it. The ray query clips the segment to the grid's box, then steps
 * from cell to cell in the order the ray crosses them, so the first cell with a hit ends the
 * search. The capsule query takes its triangles from ForEachHeightfieldTriangle, drops those
 * outside the swept box and keeps the earliest result. The ray works with the grid's corner at the
 * origin, the capsule in shape space, which is centred on the grid.
 */
#include "engine/physics/detail/Heightfield.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Möller–Trumbore, two-sided. Barycentric edges get a hair of slack so that rays along a
// shared edge do not slip between two triangles.
bool RayTriangle(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b, const btVector3& c,
                 btScalar& t) {
    constexpr btScalar kSlack = 1e-6f;
    btVector3 e1 = b - a, e2 = c - a;
    btVector3 p = d.cross(e2);
    btScalar det = e1.dot(p);
    // Near zero, the ray runs along the triangle's plane or the triangle has no area. Testing the
    // size and not the sign is what makes the triangle two-sided.
    if (std::fabs(det) < 1e-12f) return false;
    btScalar inv = 1 / det;
    btVector3 s = o - a;
    btScalar u = s.dot(p) * inv;
    if (u < -kSlack || u > 1 + kSlack) return false;
    btVector3 q = s.cross(e1);
    btScalar v = d.dot(q) * inv;
    if (v < -kSlack || u + v > 1 + kSlack) return false;
    // Measured in lengths of d, which is not normalised, so t is already a fraction of the
    // caller's segment. Only t >= 0 is checked here; the caller applies the upper limit.
    t = e2.dot(q) * inv;
    return t >= 0;
}

}  // namespace

bool RayHeightfield(const HeightfieldData& hf, const btVector3& cell, const btVector3& from, const btVector3& to,
                    btScalar maxFraction, btScalar& fraction, btVector3& normal) {
    // Without two samples each way there is no cell, and the clamps below would get an upper bound
    // under their lower one.
    if (hf.width < 2 || hf.depth < 2) return false;
    const btVector3 d = to - from;
    const btScalar sizeX = cell.x() * static_cast<btScalar>(hf.width - 1);
    const btScalar sizeZ = cell.z() * static_cast<btScalar>(hf.depth - 1);
    const btVector3 lo(0, hf.minHeight * cell.y(), 0);
    const btVector3 hi(sizeX, hf.maxHeight * cell.y(), sizeZ);

    // Clip the segment to the grid's box.
    btScalar t0 = 0, t1 = maxFraction;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        btScalar a = (lo[i] - from[i]) / d[i];
        btScalar b = (hi[i] - from[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // Strict, so that perfectly flat terrain, whose box has no height and gives t0 == t1, is
        // still tested.
        if (t0 > t1) return false;
    }

    // Walk the cells the ray's ground track crosses, nearest first (Amanatides & Woo).
    btVector3 start = from + d * t0;
    // A start on the far border would floor to a cell that does not exist: with width 5 and cell
    // size 2, x = 8 gives 4, clamped to cell 3. Rounding just below 0 is caught the same way.
    int cx = std::clamp(static_cast<int>(std::floor(start.x() / cell.x())), 0, hf.width - 2);
    int cz = std::clamp(static_cast<int>(std::floor(start.z() / cell.z())), 0, hf.depth - 2);
    const int stepX = d.x() > 0 ? 1 : -1;
    const int stepZ = d.z() > 0 ? 1 : -1;
    const btScalar inf = BT_LARGE_FLOAT;
    // Fraction at which the ray crosses its next x grid line, measured from `from` and not from
    // the clipped start, so it compares directly with t0 and t1. With cell size 2, from.x = 1, d.x
    // = 10 and cx = 0, the first crossing is (2 - 1) / 10 = 0.1 and later ones follow every 0.2.
    btScalar nextX = std::fabs(d.x()) < 1e-12f
                         ? inf
                         : ((static_cast<btScalar>(cx + (stepX > 0 ? 1 : 0)) * cell.x()) - from.x()) / d.x();
    btScalar nextZ = std::fabs(d.z()) < 1e-12f
                         ? inf
                         : ((static_cast<btScalar>(cz + (stepZ > 0 ? 1 : 0)) * cell.z()) - from.z()) / d.z();
    const btScalar deltaX = std::fabs(d.x()) < 1e-12f ? inf : cell.x() / std::fabs(d.x());
    const btScalar deltaZ = std::fabs(d.z()) < 1e-12f ? inf : cell.z() / std::fabs(d.z());

    btScalar enter = t0;
    for (;;) {
        // For a vertical ray both crossings are infinite, so leave is t1 and the walk ends after
        // one cell.
        btScalar leave = std::min({nextX, nextZ, t1});
        // The ray's height over this stretch against the cell's four samples.
        btScalar h00 = hf.At(cx, cz), h10 = hf.At(cx + 1, cz), h01 = hf.At(cx, cz + 1), h11 = hf.At(cx + 1, cz + 1);
        btScalar cellLo = std::min({h00, h10, h01, h11}) * cell.y();
        btScalar cellHi = std::max({h00, h10, h01, h11}) * cell.y();
        // Height is linear along the ray, so its extremes over this stretch are at the two ends.
        btScalar y0 = from.y() + d.y() * enter, y1 = from.y() + d.y() * leave;
        if (std::max(y0, y1) >= cellLo && std::min(y0, y1) <= cellHi) {
            const btScalar x0 = static_cast<btScalar>(cx) * cell.x(), x1 = x0 + cell.x();
            const btScalar z0 = static_cast<btScalar>(cz) * cell.z(), z1 = z0 + cell.z();
            btVector3 v00(x0, h00 * cell.y(), z0), v10(x1, h10 * cell.y(), z0);
            btVector3 v01(x0, h01 * cell.y(), z1), v11(x1, h11 * cell.y(), z1);
            btScalar best = inf;
            btVector3 n;
            btScalar t = 0;
            if (RayTriangle(from, d, v00, v01, v10, t) && t < best) {
                // With positive cell sizes this order of edges gives a normal pointing up, as does
                // the one for the second triangle.
                best = t;
                n = (v01 - v00).cross(v10 - v00);
            }
            if (RayTriangle(from, d, v10, v01, v11, t) && t < best) {
                best = t;
                n = (v01 - v10).cross(v11 - v10);
            }
            if (best <= maxFraction) {
                fraction = best;
                n.normalize();
                normal = n.dot(d) > 0 ? -n : n;
                return true;
            }
        }
        if (leave >= t1) return false;
        // On a tie z steps first and x follows, passing through a cell over a stretch of zero
        // length.
        if (nextX < nextZ) {
            cx += stepX;
            enter = nextX;
            nextX += deltaX;
            if (cx < 0 || cx > hf.width - 2) return false;
        } else {
            cz += stepZ;
            enter = nextZ;
            nextZ += deltaZ;
            if (cz < 0 || cz > hf.depth - 2) return false;
        }
    }
}

bool SweepCapsuleHeightfield(const HeightfieldData& data, const btVector3& scaling, const SweptCapsule& capsule,
                             const btVector3& motion, btScalar maxFraction, TriangleHit& hit) {
    btVector3 lo = capsule.a, hi = capsule.a;
    // Both ends of the capsule's segment, before and after the move: the box around these four
    // points holds everything the segment sweeps.
    for (const btVector3& p : {capsule.b, capsule.a + motion, capsule.b + motion}) {
        lo.setMin(p);
        hi.setMax(p);
    }
    const btVector3 r(capsule.radius, capsule.radius, capsule.radius);
    // A triangle the sweep can meet comes within the radius of the swept segment, give or
    // take the sweep's touching tolerances (a tenth of a millimetre, a relative 1e-4): a
    // margin far wider than those keeps the skipping exact.
    const btScalar margin = btScalar(1e-3) + capsule.radius * btScalar(1e-3);
    const btVector3 keepLo = lo - r - btVector3(margin, margin, margin);
    const btVector3 keepHi = hi + r + btVector3(margin, margin, margin);
    btScalar best = maxFraction;
    bool found = false;
    // The plain swept box decides which triangles are enumerated, as Bullet would; the wider keep
    // box can only leave some out, never add any.
    ForEachHeightfieldTriangle(data, scaling, lo - r, hi + r, keepLo, keepHi, [&](const btVector3* v) {
        btVector3 vLo = v[0], vHi = v[0];
        vLo.setMin(v[1]);
        vLo.setMin(v[2]);
        vHi.setMax(v[1]);
        vHi.setMax(v[2]);
        // The height test matters here too: a cell's second triangle is handed over when the whole
        // cell reaches the box, even if only the corner it does not use does.
        if (vLo.x() > keepHi.x() || vHi.x() < keepLo.x() || vLo.y() > keepHi.y() || vHi.y() < keepLo.y() ||
            vLo.z() > keepHi.z() || vHi.z() < keepLo.z()) {
            return;
        }
        TriangleHit h;
        // The first hit is taken even at exactly maxFraction; later ones must be strictly earlier,
        // so the first of equals stays. Hits at 0.4, 0.4 and 0.3 leave the first, then the third.
        if (SweepCapsuleTriangle(capsule, motion, v, best, h) && (!found || h.fraction < best)) {
            best = h.fraction;
            hit = h;
            found = true;
        }
    });
    return found;
}

}  // namespace engine::detail
