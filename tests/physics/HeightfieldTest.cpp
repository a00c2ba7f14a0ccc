// The physics world's own heightfield walks against Bullet's heightfield shape: the same
// triangles for a box, and the same first contact of a capsule sweep.

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/physics/detail/CapsuleSweep.h"
#include "engine/physics/detail/Heightfield.h"

namespace physics_test {
namespace {

using engine::detail::HeightfieldData;
using engine::detail::SweptCapsule;
using engine::detail::TriangleHit;

// Builds one random height grid in two forms and demands identical answers from both. A Terrain
// holds the heights and a Bullet shape that reads the same buffer; FromBullet and Ours collect the
// triangles each walk reports for a box as plain Triangle records, so the lists are compared for
// content, count and order. The sweep test moves random capsules over such a grid and compares the
// engine's heightfield sweep with SweepThroughBullet, which runs SweepCapsuleTriangle on what
// Bullet hands out.
struct Triangle {
    float v[9];
    // Compares bits, not values: 0.0 and -0.0 count as different, which a float comparison would
    // let pass. Nine floats in a row leave no padding for memcmp to trip over.
    bool operator==(const Triangle& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};

Triangle MakeTriangle(const btVector3* t) {
    Triangle out{};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) out.v[i * 3 + k] = t[i][k];
    }
    return out;
}

struct Collect final : btTriangleCallback {
    std::vector<Triangle> triangles;
    // The corners are copied at once, since the array belongs to the caller and may be reused for
    // the next triangle.
    void processTriangle(btVector3* t, int, int) override { triangles.push_back(MakeTriangle(t)); }
};

// A bumpy grid with a flat patch, a cliff and a pit, and the Bullet shape over it, built as
// TerrainCollider builds it.
struct Terrain {
    HeightfieldData data;
    btVector3 scaling;
    // Bullet keeps a pointer to the heights and does not copy them, so data.heights must not grow
    // or be replaced while this shape lives. Declared after data, it is also destroyed first.
    std::unique_ptr<btHeightfieldTerrainShape> shape;

    Terrain(int width, int depth, btVector3 s, unsigned seed) : scaling(s) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> bump(-0.4f, 0.4f);
        data.width = width;
        data.depth = depth;
        for (int z = 0; z < depth; ++z) {
            for (int x = 0; x < width; ++x) {
                // A number is drawn for each sample, even where the height is overwritten below,
                // so changing the patch or the pit leaves the other samples as they were.
                float h = 0.3f * static_cast<float>(x) + bump(rng);
                if (x < 3 && z < 3) h = 1.0f;             // flat patch
                if (x == width / 2) h += 3.0f;            // a ridge with cliffs on both sides
                if (x == 2 && z == depth - 2) h = -2.0f;  // a pit
                data.heights.push_back(h);
            }
        }
        auto [lo, hi] = std::minmax_element(data.heights.begin(), data.heights.end());
        // Bullet centres the shape on the middle of this range, so before scaling a sample's local
        // y is its height minus (minHeight + maxHeight) / 2.
        data.minHeight = *lo;
        data.maxHeight = *hi;
        shape = std::make_unique<btHeightfieldTerrainShape>(width, depth, data.heights.data(), data.minHeight,
                                                            data.maxHeight, 1, false);
        shape->setLocalScaling(scaling);
        shape->buildAccelerator();
    }

    std::vector<Triangle> FromBullet(const btVector3& lo, const btVector3& hi) const {
        Collect c;
        shape->processAllTriangles(&c, lo, hi);
        return c.triangles;
    }
    std::vector<Triangle> Ours(const btVector3& lo, const btVector3& hi) const {
        std::vector<Triangle> out;
        engine::detail::ForEachHeightfieldTriangle(data, scaling, lo, hi,
                                                   [&](const btVector3* t) { out.push_back(MakeTriangle(t)); });
        return out;
    }
    btVector3 Half() const {
        // Samples minus one gives the cells: 12 columns at scaling 1.5 span 11 cells or 16.5
        // units, so the half size is 8.25.
        return btVector3(0.5f * static_cast<float>(data.width - 1) * scaling.x(), 0,
                         0.5f * static_cast<float>(data.depth - 1) * scaling.z());
    }
};

struct BoxCase {
    const char* name;
    btVector3 lo, hi;  // in units of the grid's half size (x, z) and world height (y)
};

class HeightfieldTriangles : public ::testing::TestWithParam<btVector3> {};

TEST_P(HeightfieldTriangles, MatchBulletForEveryBox) {
    const Terrain t(12, 9, GetParam(), 7);
    const btVector3 half = t.Half();
    const BoxCase cases[] = {
        {"inside", {-0.2f, -1, -0.3f}, {0.1f, 1, 0.2f}},
        {"whole", {-1.5f, -9, -1.5f}, {1.5f, 9, 1.5f}},
        {"corner", {-1.3f, -1, -1.3f}, {-0.9f, 2, -0.8f}},
        {"edge_straddle", {0.85f, 0, -0.2f}, {1.2f, 1, 0.1f}},
        {"outside", {1.2f, 0, 1.2f}, {1.6f, 1, 1.6f}},
        {"thin_sliver", {0.3f, 0.5f, -0.6f}, {0.3001f, 0.6f, 0.6f}},
        {"above_all", {-0.5f, 20, -0.5f}, {0.5f, 21, 0.5f}},
        {"below_all", {-0.5f, -21, -0.5f}, {0.5f, -20, 0.5f}},
        {"on_a_sample", {0, 0, 0}, {0, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        // Only x and z are scaled by the half size: with 12 columns at scaling 1, -0.2 becomes
        // -1.1. The zero-sized box at the centre lies on row 4 but midway between columns 5 and 6.
        const btVector3 lo(c.lo.x() * half.x(), c.lo.y(), c.lo.z() * half.z());
        const btVector3 hi(c.hi.x() * half.x(), c.hi.y(), c.hi.z() * half.z());
        EXPECT_EQ(t.Ours(lo, hi), t.FromBullet(lo, hi)) << c.name;
    }
    // Small boxes everywhere, and around the sample points where rounding decides.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-1.2f, 1.2f), size(0.0f, 0.3f), height(-4, 6);
    for (int i = 0; i < 400; ++i) {
        btVector3 lo(across(rng) * half.x(), height(rng), across(rng) * half.z());
        btVector3 hi = lo + btVector3(size(rng) * half.x(), size(rng) * 4, size(rng) * half.z());
        if (i % 4 == 0) {  // snapped to half a cell
            // Seen from the centre, samples lie at odd halves of a cell along x (12 columns) and
            // at whole cells along z (9 rows), so rounding to halves reaches both samples and cell
            // middles. At scaling 1.5, 2.0 becomes 2.25.
            lo.setX(std::round(lo.x() / t.scaling.x() * 2) * 0.5f * t.scaling.x());
            hi.setZ(std::round(hi.z() / t.scaling.z() * 2) * 0.5f * t.scaling.z());
        }
        ASSERT_EQ(t.Ours(lo, hi), t.FromBullet(lo, hi)) << "box " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scalings, HeightfieldTriangles,
                         ::testing::Values(btVector3(1, 1, 1), btVector3(1.5f, 2, 0.75f),
                                           btVector3(0.37f, 0.5f, 2.3f)));

// The sweep as the controller ran it before: every triangle Bullet hands out, swept.
bool SweepThroughBullet(const Terrain& t, const SweptCapsule& c, const btVector3& motion, btScalar maxFraction,
                        TriangleHit& out) {
    struct Sweep final : btTriangleCallback {
        SweptCapsule capsule;
        btVector3 motion;
        btScalar best;
        bool found = false;
        TriangleHit hit;
        void processTriangle(btVector3* triangle, int, int) override {
            TriangleHit h;
            // The best fraction so far is passed in with each triangle. The first hit is taken
            // even if it equals maxFraction; later ones must be strictly nearer, so on a tie the
            // triangle met first wins and the order of the walk matters.
            if (engine::detail::SweepCapsuleTriangle(capsule, motion, triangle, best, h) &&
                (!found || h.fraction < best)) {
                best = h.fraction;
                hit = h;
                found = true;
            }
        }
    } cb;
    cb.capsule = c;
    cb.motion = motion;
    cb.best = maxFraction;
    // Bounds both segment ends at the start and the end of the motion; the radius is added below.
    // Ends (0, 1, 0) and (0, 2, 0) with motion (3, 0, 0) and radius 0.5 give (-0.5, 0.5, -0.5) to
    // (3.5, 2.5, 0.5).
    btVector3 lo = c.a, hi = c.a;
    for (const btVector3& p : {c.b, c.a + motion, c.b + motion}) {
        lo.setMin(p);
        hi.setMax(p);
    }
    const btVector3 r(c.radius, c.radius, c.radius);
    t.shape->processAllTriangles(&cb, lo - r, hi + r);
    out = cb.hit;
    return cb.found;
}

void ExpectSameVector(const btVector3& a, const btVector3& b, const char* what, int i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a[k], b[k]) << what << " axis " << k << ", case " << i;
}

TEST(HeightfieldSweep, MeetsWhatTheBulletWalkMeets) {
    const Terrain t(12, 9, btVector3(1.5f, 1, 1.25f), 3);
    const btVector3 half = t.Half();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-1.05f, 1.05f), unit(-1, 1), radius(0.05f, 0.6f), gap(-0.3f, 1.2f);
    int hits = 0, touching = 0;
    // The choices by i % 3, 4, 5 and 7 repeat together after 420 cases, so 3000 cases cover each
    // combination at least seven times.
    for (int i = 0; i < 3000; ++i) {
        const float x = across(rng) * half.x(), z = across(rng) * half.z();
        // The ground under the capsule, in shape space (the grid is centred on its box).
        const float u = (x + half.x()) / t.scaling.x(), v = (z + half.z()) / t.scaling.z();
        // The cell's low corner stands for the ground, with no interpolation. Positions reach 5%
        // past the edge, so u can be about -0.27, which the cast turns into 0.
        const int cx = std::clamp(static_cast<int>(u), 0, t.data.width - 1);
        const int cz = std::clamp(static_cast<int>(v), 0, t.data.depth - 1);
        // The y scaling is 1 here, so the height needs only the shift to the shape's centre;
        // another y scaling would need a factor as well.
        const float ground = t.data.At(cx, cz) - 0.5f * (t.data.minHeight + t.data.maxHeight);
        const float r = radius(rng);
        const float cylinder = i % 3 == 0 ? 0.0f : 2 * r * (1 + unit(rng));
        const float bottom = ground + (i % 5 == 0 ? r * 0.99f : gap(rng));  // some resting on it
        SweptCapsule c{{x, bottom + r, z}, {x, bottom + r + cylinder, z}, r};
        btVector3 motion;
        switch (i % 4) {
            case 0: motion = btVector3(unit(rng), 0, unit(rng)) * 0.6f; break;             // sideways
            case 1: motion = btVector3(0, -std::fabs(unit(rng)) - 0.05f, 0); break;        // falling
            case 2: motion = btVector3(0, std::fabs(unit(rng)) * 0.4f + 0.01f, 0); break;  // stepping up
            default: motion = btVector3(unit(rng), unit(rng), unit(rng)) * 3.0f; break;    // long
        }
        const btScalar maxFraction = i % 7 == 0 ? btScalar(0.5) : btScalar(1);
        TriangleHit expected, got;
        const bool e = SweepThroughBullet(t, c, motion, maxFraction, expected);
        const bool g = engine::detail::SweepCapsuleHeightfield(t.data, t.scaling, c, motion, maxFraction, got);
        ASSERT_EQ(g, e) << "case " << i;
        if (!e) continue;
        ++hits;
        if (expected.fraction == 0) ++touching;
        EXPECT_EQ(got.fraction, expected.fraction) << "case " << i;
        ExpectSameVector(got.normal, expected.normal, "normal", i);
        ExpectSameVector(got.point, expected.point, "point", i);
    }
    // The table reaches both kinds of contact.
    EXPECT_GT(hits, 600);
    // Without lower bounds the loop could pass by hitting almost nothing. Fraction 0 is contact at
    // the very start of the motion.
    EXPECT_GT(touching, 50);
}

}  // namespace
}  // namespace physics_test
