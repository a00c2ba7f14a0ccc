#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavPoint.h"
#include "engine/navigation/NavRoute.h"
#include "tests/support/NavTestGround.h"

namespace {

using engine::RouteStatus;
using engine::Vector3;

// True when some point of the path lies inside the obstacle (sampled every 5 cm).
bool PathEnters(const engine::NavRoute& path, const std::function<bool(const Vector3&)>& inside) {
    const auto& c = path.corners();
    for (std::size_t i = 1; i < c.size(); ++i) {
        float length = engine::Distance(c[i - 1], c[i]);
        int steps = static_cast<int>(length / 0.05f) + 1;
        for (int s = 0; s <= steps; ++s) {
            if (inside(c[i - 1] + (c[i] - c[i - 1]) * (static_cast<float>(s) / static_cast<float>(steps)))) {
                return true;
            }
        }
    }
    return false;
}

struct ObstacleCase {
    std::string name;
    std::function<void(engine::NavMeshInput&)> add;
    // Closer to the footprint than half the agent radius (the mesh edge may cut corners by
    // its simplification error).
    std::function<bool(const Vector3&)> inside;
    float minLength;
};

TEST(NavMeshPathTest, GoesAroundObstacles) {
    const std::vector<ObstacleCase> cases = {
        {"wall", navtest::AddWall, [](const Vector3& p) { return navtest::DistanceToWall(p) < 0.25f; },
         2 * std::sqrt(10.0f * 10.0f + 10.0f * 10.0f)},
        {"cylinder",
         [](engine::NavMeshInput& in) {
             in.AddCylinderObstacle({15, -1, 15}, 2, 8);
         },
         [](const Vector3& p) { return engine::Distance(Vector3(p.x, 0, p.z), Vector3(15, 0, 15)) < 2.4f; }, 20.5f},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshInput input = navtest::Ground();
        c.add(input);
        engine::NavMesh mesh = navtest::Build(input);
        engine::NavRoute path;
        ASSERT_EQ(mesh.FindPath({5, 0, 15}, {25, 0, 15}, path), RouteStatus::Whole);
        ASSERT_GE(path.corners().size(), 3u);
        EXPECT_NEAR(path.corners().front().x, 5, 0.1f);
        EXPECT_NEAR(path.corners().back().x, 25, 0.1f);
        EXPECT_FALSE(PathEnters(path, c.inside));
        EXPECT_GT(path.Length(), c.minLength);
    }
}

TEST(NavMeshPathTest, BuildsSeveralTilesAndConnectsThem) {
    engine::NavMesh mesh = navtest::Build(navtest::Ground());
    EXPECT_GE(mesh.tileCount(), 9);
    engine::NavRoute path;
    ASSERT_EQ(mesh.FindPath({2, 0, 2}, {28, 0, 28}, path), RouteStatus::Whole);
    // Open ground: the path is the straight line whatever tiles it crosses.
    EXPECT_NEAR(path.Length(), engine::Distance(Vector3(2, 0, 2), Vector3(28, 0, 28)), 0.2f);
}

TEST(NavMeshPathTest, UnreachableAndOffMeshTargets) {
    engine::NavMeshInput input = navtest::Ground(20);
    engine::NavMeshInput::Heightfield island;  // a separate square from x = 30 to 36
    island.origin = {30, 0, 5};
    island.columns = island.rows = 7;
    island.heights.assign(49, 0.0f);
    input.AddHeightfield(island);
    engine::NavMesh mesh = navtest::Build(input);

    engine::NavRoute path;
    EXPECT_EQ(mesh.FindPath({5, 0, 8}, {33, 0, 8}, path), RouteStatus::Partial);
    ASSERT_FALSE(path.corners().empty());
    EXPECT_LT(path.corners().back().x, 20.1f);  // ends at the near edge of the reachable ground

    EXPECT_EQ(mesh.FindPath({5, 0, 8}, {10, 6, 8}, path), RouteStatus::Unreachable);
    EXPECT_TRUE(path.corners().empty());
    EXPECT_EQ(mesh.FindPath({5, 0, 8}, {60, 0, 8}, path), RouteStatus::Unreachable);
}

TEST(NavMeshPathTest, EmptyMeshAnswersNothing) {
    engine::NavMesh mesh;
    engine::NavRoute path;
    engine::NavPoint hit;
    EXPECT_EQ(mesh.FindPath({0, 0, 0}, {1, 0, 1}, path), RouteStatus::Unreachable);
    EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}, 10, hit));
}

TEST(NavMeshSampleTest, NearestPointWithinDistance) {
    engine::NavMeshInput input = navtest::Ground();
    navtest::AddWall(input);
    engine::NavMesh mesh = navtest::Build(input);
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
    };
    // The walkable area ends half an agent radius (0.5) inside the ground's edge and the wall.
    const Case cases[] = {
        {"just above the ground", {10, 0.5f, 10}, 1, true},       {"just outside the edge", {-0.2f, 0, 10}, 1, true},
        {"too far outside the edge", {-1.0f, 0, 10}, 1, false},   {"high above the ground", {10, 3, 10}, 1, false},
        {"high above, larger radius", {10, 3, 10}, 4, true},      {"inside the wall", {15, 0, 15}, 1, false},
        {"inside the wall, larger radius", {15, 0, 15}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavPoint hit;
        EXPECT_EQ(mesh.NearestPoint(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance);
            EXPECT_NEAR(hit.distance, engine::Distance(hit.position, c.point), 1e-4f);
            EXPECT_NEAR(hit.position.y, 0, 0.15f);
        }
    }
}

TEST(NavMeshBuilderTest, RejectsUnusableInput) {
    engine::NavMesh mesh;
    engine::NavMeshInput empty;
    EXPECT_EQ(engine::NavMeshBuilder::Build(empty, navtest::Settings(), mesh).error,
              engine::NavMeshError::InvalidInput);
    engine::NavMeshInput broken = navtest::Ground(4);
    broken.indices.back() = 100000;
    EXPECT_EQ(engine::NavMeshBuilder::Build(broken, navtest::Settings(), mesh).error,
              engine::NavMeshError::InvalidInput);
    EXPECT_TRUE(mesh.empty());
}

TEST(NavMeshBuilderTest, SteepAndUnwalkableTrianglesGiveNoMesh) {
    engine::NavMesh mesh;
    engine::NavMeshInput steep = navtest::Ground(10, 1.5f);  // 56 degrees
    EXPECT_TRUE(engine::NavMeshBuilder::Build(steep, navtest::Settings(), mesh).ok());
    EXPECT_EQ(mesh.polygonCount(), 0);

    engine::NavMeshInput flat = navtest::Ground(10);
    flat.walkable.assign(flat.triangleCount(), 0);
    EXPECT_TRUE(engine::NavMeshBuilder::Build(flat, navtest::Settings(), mesh).ok());
    EXPECT_EQ(mesh.polygonCount(), 0);
}

}  // namespace

namespace {

// Ground rolling by up to `amplitude` up and down (0.8: slopes near the walkable limit).
engine::NavMeshInput RollingGround(float amplitude = 0.5f) {
    engine::NavMeshInput::Heightfield field;
    field.columns = field.rows = 31;
    field.spacing = 1;
    for (int z = 0; z < field.rows; ++z) {
        for (int x = 0; x < field.columns; ++x) {
            field.heights.push_back(amplitude * std::sin(1.0f * static_cast<float>(x)) *
                                    std::cos(0.8f * static_cast<float>(z)));
        }
    }
    engine::NavMeshInput input;
    input.AddHeightfield(field);
    return input;
}

}  // namespace

// A step starts its height lookup on the surface triangle the location remembers: whatever
// it remembers (the last step's triangle, another polygon's, none in range), every step of a
// wandering walk that crosses polygons and slides along a wall ends where a lookup without
// the memory ends it.
TEST(NavMeshMoveTest, RememberedTriangleChangesNoStep) {
    engine::NavMeshInput input = RollingGround();
    input.AddBoxObstacle({15, 0, 15}, {2, 6, 8});
    const engine::NavMesh mesh = navtest::Build(input);
    constexpr std::uint32_t kNone = 0xffffffffu;
    const std::uint32_t kept = kNone - 1;  // marks "keep what the last step left"
    for (const std::uint32_t hint : {kept, 0u, 1u, 7u, 1000u, kNone}) {
        engine::NavMesh::Location at;
        ASSERT_TRUE(mesh.FindLocation({12, 0, 14}, {0.1f, 2, 0.1f}, at));
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> turn(-0.6f, 0.6f), length(0.01f, 0.4f);
        float heading = 0;
        int crossings = 0;
        float low = at.position.y, high = at.position.y;
        for (int i = 0; i < 1500; ++i) {
            heading += turn(rng);
            const float step = length(rng);
            const Vector3 target = at.position + Vector3(std::cos(heading), 0, std::sin(heading)) * step;
            engine::NavMesh::Location fresh = at;
            fresh.triangle = kNone;
            if (hint != kept) at.triangle = hint;
            const std::uint32_t polygon = at.polygon;
            ASSERT_TRUE(mesh.MoveAlongSurface(at, target)) << i;
            ASSERT_TRUE(mesh.MoveAlongSurface(fresh, target)) << i;
            ASSERT_EQ(at.polygon, fresh.polygon) << "hint " << hint << " step " << i;
            ASSERT_EQ(at.position.x, fresh.position.x) << "hint " << hint << " step " << i;
            ASSERT_EQ(at.position.y, fresh.position.y) << "hint " << hint << " step " << i;
            ASSERT_EQ(at.position.z, fresh.position.z) << "hint " << hint << " step " << i;
            crossings += at.polygon != polygon;
            low = std::min(low, at.position.y);
            high = std::max(high, at.position.y);
            // Back toward the middle when near the border.
            if (at.position.x < 3 || at.position.x > 27 || at.position.z < 3 || at.position.z > 27)
                heading = std::atan2(15 - at.position.z, 15 - at.position.x);
        }
        EXPECT_GT(crossings, 20) << hint;
        EXPECT_GT(high - low, 0.5f) << hint;
    }
}

// A step keeps the corners of the triangle it ended on for the next step: a location taken
// to another mesh with the same polygons (the same ground 3 units higher) steps on that
// mesh's surface, as a location found there does, and not on the corners it kept.
TEST(NavMeshMoveTest, KeptCornersServeOnlyTheMeshTheyCameFrom) {
    engine::NavMeshInput lowInput = navtest::Ground(10, 0.2f);
    engine::NavMeshInput highInput = lowInput;
    for (Vector3& v : highInput.vertices) v.y += 3;
    const engine::NavMesh low = navtest::Build(lowInput);
    const engine::NavMesh high = navtest::Build(highInput);
    engine::NavMesh::Location onLow;
    ASSERT_TRUE(low.FindLocation({4, 0.8f, 4}, {0.1f, 2, 0.1f}, onLow));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(low.MoveAlongSurface(onLow, onLow.position + Vector3(0.05f, 0, 0)));

    engine::NavMesh::Location carried = onLow;
    engine::NavMesh::Location found;
    ASSERT_TRUE(high.FindLocation(onLow.position + Vector3(0, 3, 0), {0.1f, 2, 0.1f}, found));
    ASSERT_EQ(found.polygon, carried.polygon);  // the same layout, so the polygon is valid there
    found.triangle = carried.triangle;
    const Vector3 target = onLow.position + Vector3(0.05f, 0, 0);
    ASSERT_TRUE(low.MoveAlongSurface(onLow, target));
    ASSERT_TRUE(high.MoveAlongSurface(carried, target));
    ASSERT_TRUE(high.MoveAlongSurface(found, target));

    EXPECT_EQ(carried.position, found.position);
    EXPECT_NEAR(carried.position.y - onLow.position.y, 3, 0.1f);  // within a cell height
}

// A wide box is searched narrow first; whatever the point (on the ground, above or below it,
// beside a wall, off the mesh) and the box, the answer is the whole box's.
TEST(NavMeshQueryTest, TheNarrowFirstSearchFindsWhatTheWholeBoxFinds) {
    engine::NavMeshInput input = RollingGround();
    input.AddBoxObstacle({15, 0, 15}, {2, 6, 8});
    const engine::NavMesh mesh = navtest::Build(input);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-3, 33), height(-3, 8), lift(0, 1);
    const Vector3 boxes[] = {{4, 4, 4}, {1, 2, 1}, {0.6f, 1, 0.6f}, {2, 0.5f, 2}, {8, 8, 8}};
    int found = 0, narrowOnes = 0;
    for (int i = 0; i < 4000; ++i) {
        // A third just over the rolling ground, within the climb and a little above it.
        const float x = across(rng), z = across(rng);
        const float ground = 0.5f * std::sin(x) * std::cos(0.8f * z);
        const Vector3 point(x, i % 3 == 0 ? ground + lift(rng) : height(rng), z);
        for (const Vector3& box : boxes) {
            engine::NavMesh::Location fast, whole;
            const bool a = mesh.FindLocation(point, box, fast);
            const bool b = mesh.FindLocationInWholeBox(point, box, whole);
            ASSERT_EQ(a, b) << i;
            if (!a) continue;
            ++found;
            narrowOnes += engine::Distance(point, whole.position) < 0.49f;
            ASSERT_EQ(fast.polygon, whole.polygon) << i;
            ASSERT_EQ(fast.position, whole.position) << i;
        }
    }
    EXPECT_GT(found, 10000);
    EXPECT_GT(narrowOnes, 1000);  // the narrow search answered often
}

// A search that starts from the last answer's triangle finds what the whole box finds, for
// a point wandering over rolling or steep ground and against a wall, in and out of the
// climb above and below the surface (where a steep neighbour can be nearer), off the mesh
// and back, with boxes narrow and wide, flat and tall.
TEST(NavMeshQueryTest, ASearchFromTheLastAnswerFindsWhatTheWholeBoxFinds) {
    for (const float amplitude : {0.5f, 0.8f}) {
        SCOPED_TRACE(amplitude);
        engine::NavMeshInput input = RollingGround(amplitude);
        input.AddBoxObstacle({15, 0, 15}, {2, 6, 8});
        const engine::NavMesh mesh = navtest::Build(input);
        std::mt19937 rng(23);
        std::uniform_real_distribution<float> turn(-0.7f, 0.7f), length(0.02f, 0.6f), lift(-1.2f, 2.5f);
        const Vector3 boxes[] = {{4, 4, 4}, {1, 2, 1}, {0.3f, 1, 0.3f}, {2, 0.3f, 2}, {1, 0.05f, 1}};
        for (const Vector3& box : boxes) {
            SCOPED_TRACE(box.y);
            engine::NavMesh::Location near;
            Vector3 at(5, 0, 5);
            float heading = 0;
            int found = 0;
            for (int i = 0; i < 3000; ++i) {
                heading += turn(rng);
                at += Vector3(std::cos(heading), 0, std::sin(heading)) * length(rng);
                if (at.x < -2 || at.x > 32 || at.z < -2 || at.z > 32) heading = std::atan2(15 - at.z, 15 - at.x);
                const float ground = amplitude * std::sin(at.x) * std::cos(0.8f * at.z);
                const Vector3 point(at.x, ground + (i % 4 == 0 ? lift(rng) : 0.1f * lift(rng)), at.z);
                engine::NavMesh::Location whole;
                const bool b = mesh.FindLocationInWholeBox(point, box, whole);
                const bool a = mesh.FindLocationNear(point, box, near);
                ASSERT_EQ(a, b) << i;
                if (!a) continue;
                ++found;
                ASSERT_EQ(near.polygon, whole.polygon) << i;
                ASSERT_EQ(near.position, whole.position) << i;
            }
            EXPECT_GT(found, 1500);
        }
    }
}

// A location naming no polygon of the mesh (none, garbage, another mesh's polygon in a tile
// this mesh does not have) is refused and left as it was.
TEST(NavMeshMoveTest, ALocationOffTheMeshIsRefused) {
    const engine::NavMesh one = navtest::Build(navtest::Ground(6));
    const engine::NavMesh many = navtest::Build(navtest::Ground(30));
    ASSERT_EQ(one.tileCount(), 1);
    engine::NavMesh::Location far;
    ASSERT_TRUE(many.FindLocation({28, 0, 28}, {0.5f, 2, 0.5f}, far));
    engine::NavMesh::Location own;
    ASSERT_TRUE(one.FindLocation({3, 0, 3}, {0.5f, 2, 0.5f}, own));
    for (const std::uint32_t polygon : {0u, 0xffffffffu, far.polygon}) {
        engine::NavMesh::Location at{{3, 0, 3}, polygon, 0};
        EXPECT_FALSE(one.MoveAlongSurface(at, {3.2f, 0, 3})) << polygon;
        EXPECT_EQ(at.polygon, polygon);
        EXPECT_EQ(at.position, Vector3(3, 0, 3));
    }
    EXPECT_TRUE(one.MoveAlongSurface(own, {3.2f, 0, 3}));
    EXPECT_NEAR(own.position.x, 3.2f, 1e-5f);
}

// Small steps across rolling ground: each step's height is the mesh's surface height where
// it ends, as a lookup of that point finds it.
TEST(NavMeshMoveTest, StepsFollowTheDetailedSurface) {
    engine::NavMesh mesh = navtest::Build(RollingGround());
    engine::NavMesh::Location at;
    ASSERT_TRUE(mesh.FindLocation({3, 0, 4}, {0.1f, 2, 0.1f}, at));
    float low = at.position.y;
    float high = at.position.y;
    for (int i = 0; i < 400; ++i) {
        const Vector3 target = at.position + Vector3(0.05f, 0, 0.03f);
        ASSERT_TRUE(mesh.MoveAlongSurface(at, target)) << i;
        EXPECT_NEAR(at.position.x, target.x, 1e-4f) << i;
        EXPECT_NEAR(at.position.z, target.z, 1e-4f) << i;
        engine::NavMesh::Location under;
        ASSERT_TRUE(mesh.FindLocation(at.position, {0.01f, 2, 0.01f}, under)) << i;
        EXPECT_NEAR(at.position.y, under.position.y, 1e-3f)
            << "step " << i << " at " << at.position.x << ", " << at.position.z;
        low = std::min(low, at.position.y);
        high = std::max(high, at.position.y);
    }
    EXPECT_GT(high - low, 0.5f);  // the walk crossed the bumps
}
