// Ray casts and overlap boxes: layers, ordering, shapes, triggers and buffers.

#include <array>
#include <iterator>
#include <random>
#include <stdexcept>

#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "tests/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::LayerMaskOf;
using engine::RayHit;
using engine::TriggerQuery;

// Places colliders in a small world and checks what ray casts and box overlaps report, against
// distances and names worked out by hand from the shapes' sizes. PhysicsScene supplies the world
// and the helpers that make objects; the table-driven tests derive from Queries and add a
// parameter, so they share that setup. Where a test calls Step, it does so after placing its
// objects, and some then move or destroy an object and query again.
class Queries : public PhysicsScene {};

// PlayerMove's support probe: from the body's centre down, radius + 0.4 long, layers 8 | 14.
struct ProbeCase {
    const char* name;
    int layerBelow;
    float gap;  // from the probe's origin down to the surface
    bool expectHit;
    bool expectTrunk;  // the first hit is on layer 14
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one PhysicsScene has.
class SupportProbe : public Queries, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(SupportProbe, SeesGroundAndTrunksOnly) {
    const ProbeCase& c = GetParam();
    // A box 1 high centred at y = -0.5 has its top at 0, so an origin at y = gap is exactly that
    // far above the surface.
    Box("Surface", {0, -0.5f, 0}, {4, 1, 4}, c.layerBelow);
    Step();
    const Vector3 origin{0, c.gap, 0};
    // 0.9 in all: a gap of 0.6 is within reach, one of 0.95 misses by 0.05.
    const float length = 0.5f + 0.4f;
    RayHit hit;
    bool found =
        engine::Physics(world()).Raycast(origin, engine::Vec3::down, hit, length, LayerMaskOf(kGround, kTrunks));
    ASSERT_EQ(found, c.expectHit);
    if (found) {
        EXPECT_NEAR(hit.distance, c.gap, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(hit.sceneObject().layer() == kTrunks, c.expectTrunk);
    }
}

// Layers 0, 9 and 10 are within reach, so only the mask can reject them; the last row has an
// accepted layer and fails on length alone. Row names become test names, which may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layers, SupportProbe,
                         ::testing::Values(ProbeCase{"ground", kGround, 0.6f, true, false},
                                           ProbeCase{"trunk", kTrunks, 0.6f, true, true},
                                           ProbeCase{"default_layer", 0, 0.6f, false, false},
                                           ProbeCase{"creature_layer", kCreatures, 0.6f, false, false},
                                           ProbeCase{"crown_layer", 10, 0.6f, false, false},
                                           ProbeCase{"ground_out_of_reach", kGround, 0.95f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, ProbeSeesTheTrunkAboveTheGroundItStandsOn) {
    Floor(kGround);
    // A horizontal trunk lying on the ground, its top at 0.6, under the probe.
    Object("Trunk", {0, 0.3f, 0}, kTrunks)
        .Attach<engine::CapsuleCollider>(Vector3(0), 0.3f, 6.0f, engine::ColliderAxis::X);
    Box("Stone", {0, 0.8f, 0}, {0.2f, 0.2f, 0.2f}, 0);  // on layer 0: ignored though nearer
    Step();
    RayHit hit;
    ASSERT_TRUE(physics().Raycast({0, 1.2f, 0}, {0, -1, 0}, hit, 2.0f, LayerMaskOf(kGround, kTrunks)));
    EXPECT_EQ(hit.sceneObject().name(), "Trunk");
    EXPECT_NEAR(hit.distance, 0.6f, 1e-3f);
    // Without the trunk's layer the same probe finds the ground below it.
    ASSERT_TRUE(physics().Raycast({0, 1.2f, 0}, {0, -1, 0}, hit, 2.0f, LayerMaskOf(kGround)));
    EXPECT_EQ(hit.sceneObject().name(), "Floor");
    EXPECT_NEAR(hit.distance, 1.2f, 1e-3f);
}

TEST_F(Queries, RaycastAllReportsEveryColliderNearestFirst) {
    // Created far-to-near so that creation order is not the answer.
    Box("Far", {0, 0, 30}, {2, 2, 2});
    Sphere("Middle", {0, 0, 20}, 1.0f);
    Object("Near", {0, 0, 10}).Attach<engine::CapsuleCollider>(Vector3(0), 0.5f, 3.0f);
    Sphere("Beside", {5, 0, 20}, 1.0f);  // off the ray
    Step();

    std::array<RayHit, 8> buffer{};
    std::size_t n = physics().CastRayAll({0, 0, 0}, {0, 0, 1}, buffer, 60.0f);
    ASSERT_EQ(n, 3u);
    const char* names[] = {"Near", "Middle", "Far"};
    const float distances[] = {9.5f, 19.0f, 29.0f};
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buffer[i].sceneObject().name(), names[i]);
        EXPECT_NEAR(buffer[i].distance, distances[i], 1e-3f);
        EXPECT_NEAR(buffer[i].normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(buffer[i].point.z, distances[i], 1e-3f);
    }

    // A short buffer keeps the nearest hits.
    std::array<RayHit, 2> small{};
    ASSERT_EQ(physics().CastRayAll({0, 0, 0}, {0, 0, 1}, small, 60.0f), 2u);
    EXPECT_EQ(small[0].sceneObject().name(), "Near");
    EXPECT_EQ(small[1].sceneObject().name(), "Middle");

    // A ray too short for the far box, and the vector form.
    auto hits = physics().CastRayAll({0, 0, 0}, {0, 0, 2.5f}, 25.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].sceneObject().name(), "Middle");
}

TEST_F(Queries, RaycastAllGivesOneHitPerColliderEvenOnRollingTerrain) {
    // A terrain with two hills along +X: a low ray passes through both.
    std::vector<float> heights;
    const int w = 21, d = 3;
    for (int z = 0; z < d; ++z) {
        for (int x = 0; x < w; ++x) heights.push_back((x == 5 || x == 15) ? 3.0f : 0.0f);
    }
    Object("Terrain", {0, 0, -1}, kGround).Attach<engine::TerrainCollider>(w, d, 1.0f, heights);
    Step();
    auto hits = physics().CastRayAll({0, 1, 0}, {1, 0, 0}, 30.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4.0f + 1.0f / 3.0f, 1e-3f);  // up the first hill's slope
}

TEST_F(Queries, OverlapBoxFindsOnlyCreatures) {
    Floor(kGround);
    Sphere("Hare", {1, 0.5f, 2}, 0.5f, kCreatures);
    Object("Fox", {-1, 1, 1.5f}, kCreatures).Attach<engine::CapsuleCollider>(Vector3(0), 0.4f, 1.6f);
    Sphere("FarHare", {1, 0.5f, 8}, 0.5f, kCreatures);
    Box("Acorn", {0, 0.5f, 2}, {0.2f, 0.2f, 0.2f}, 0);
    Object("Mate", {0.5f, 0.5f, 1.5f}, 13).Attach<engine::SphereCollider>(Vector3(0), 0.3f);
    Step();

    // PlayerScript's attack box: half extents 1.3, centred ahead of the squirrel.
    const Vector3 half(1.3f);
    std::array<Collider*, 8> buffer{};
    std::size_t n = physics().BoxOverlaps({0, 1, 2}, half, engine::Quat::identity, buffer, LayerMaskOf(kCreatures));
    ASSERT_EQ(n, 2u);
    std::vector<std::string> names{buffer[0]->sceneObject().name(), buffer[1]->sceneObject().name()};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Fox", "Hare"}));

    // All layers: the floor, the acorn and the mate too, each once.
    EXPECT_EQ(physics().BoxOverlaps({0, 1, 2}, half).size(), 5u);
    // A one-element buffer gets one of them.
    std::array<Collider*, 1> one{};
    EXPECT_EQ(physics().BoxOverlaps({0, 1, 2}, half, engine::Quat::identity, one, LayerMaskOf(kCreatures)), 1u);
}

TEST_F(Queries, OverlapBoxTurnsWithItsRotation) {
    Sphere("Target", {2.2f, 0, 0}, 0.3f, kCreatures);
    Step();
    const Vector3 half(2.0f, 0.2f, 0.2f);
    EXPECT_EQ(physics().BoxOverlaps({0, 0, 0}, half, engine::Quat::identity, engine::kAllLayers).size(), 1u);
    EXPECT_TRUE(physics().BoxOverlaps({0, 0, 0}, half, engine::Quat::Euler(0, 90, 0)).empty());
}

// Boxes near world geometry made of triangles: a terrain sloping up along +X (height x / 2)
// and a single upright mesh triangle in the plane z = 10.
struct GeometryOverlapCase {
    const char* name;
    Vector3 center;
    Vector3 half;
    Vector3 eulerDegrees;
    // Must be in alphabetical order, because the found names are sorted before the comparison.
    std::vector<std::string> expected;
};

class GeometryOverlap : public Queries, public ::testing::WithParamInterface<GeometryOverlapCase> {};

TEST_P(GeometryOverlap, TrianglesAreTestedExactly) {
    std::vector<float> heights;
    for (int z = 0; z < 5; ++z) {
        for (int x = 0; x < 9; ++x) heights.push_back(0.5f * static_cast<float>(x));
    }
    Object("Terrain", {-4, 0, -2}, kGround).Attach<engine::TerrainCollider>(9, 5, 1.0f, heights);
    Object("Sail", {0, 0, 10})
        .Attach<engine::MeshCollider>(std::vector<Vector3>{{-2, 0, 0}, {2, 0, 0}, {0, 4, 0}},
                                      std::vector<int>{0, 1, 2});
    const auto& c = GetParam();
    std::vector<std::string> names;
    for (Collider* found : physics().BoxOverlaps(c.center, c.half, engine::Quat::Euler(c.eulerDegrees))) {
        names.push_back(found->sceneObject().name());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expected);
}

// The box above the terrain has its bottom at 2.2, while the slope reaches 2.1 within its width;
// the one on it goes down to 1.95. The box under the slope ends at 1.7, below the surface's 1.9,
// so terrain is a sheet with no inside. 26.565 degrees is the slope's own angle, atan(0.5). Past
// the sail's edge the box starts at x = 1.4, but at y = 2.2 the sail ends at 0.9; only their
// bounding boxes overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryOverlap,
    ::testing::Values(
        // Terrain surface at x = 0 is at height 2 (the grid starts at x = -4).
        GeometryOverlapCase{"above_terrain", {0, 2.4f, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {}},
        GeometryOverlapCase{"on_terrain", {0, 2.15f, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {"Terrain"}},
        GeometryOverlapCase{"under_the_slope", {0, 1.5f, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {}},
        GeometryOverlapCase{"through_the_slope", {0, 1.9f, 0}, {0.2f, 2.0f, 0.2f}, {0, 0, 0}, {"Terrain"}},
        GeometryOverlapCase{"tilted_into_terrain", {0, 2.45f, 0}, {1.0f, 0.05f, 0.05f}, {0, 0, -45}, {"Terrain"}},
        GeometryOverlapCase{"tilted_along_terrain", {0, 2.45f, 0}, {1.0f, 0.05f, 0.05f}, {0, 0, 26.565f}, {}},
        GeometryOverlapCase{"beside_the_sail", {0, 1, 10.3f}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {}},
        GeometryOverlapCase{"in_the_sail", {0, 1, 10.1f}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {"Sail"}},
        GeometryOverlapCase{"past_the_sails_edge", {1.6f, 2.4f, 10}, {0.2f, 0.2f, 0.2f}, {0, 0, 0}, {}},
        GeometryOverlapCase{"both", {0, 2, 5}, {3, 3, 6}, {0, 0, 0}, {"Sail", "Terrain"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each shape, hit head-on from 10 units away along -Z.
struct ShapeCase {
    const char* name;
    float expectedDistance;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*add)(SceneObject&);
};

class ShapeRay : public Queries, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRay, HitsTheSurface) {
    SceneObject& o = Object("Shape", {0, 0, 0});
    GetParam().add(o);
    Step();
    RayHit hit;
    // The ray runs 0.1 off the axis in x and y, which shows in the distance to curved shapes: for
    // the sphere it is 10 - sqrt(1 - 0.01 - 0.01), about 9.01.
    ASSERT_TRUE(physics().Raycast({0.1f, 0.1f, -10}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.distance, GetParam().expectedDistance, 2e-3f);
    EXPECT_EQ(hit.collider, o.FindComponent<Collider>());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRay,
    ::testing::Values(ShapeCase{"box", 9.0f,
                                [](SceneObject& o) { o.Attach<engine::BoxCollider>(Vector3(0), Vector3(2)); }},
                      ShapeCase{"box_center", 8.0f,
                                [](SceneObject& o) { o.Attach<engine::BoxCollider>(Vector3(0, 0, -1), Vector3(2)); }},
                      ShapeCase{"sphere", 10.0f - std::sqrt(1.0f - 0.02f),
                                [](SceneObject& o) { o.Attach<engine::SphereCollider>(Vector3(0), 1.0f); }},
                      ShapeCase{"capsule_z", 9.0f - std::sqrt(0.23f),
                                [](SceneObject& o) {
                                    o.Attach<engine::CapsuleCollider>(Vector3(0), 0.5f, 3.0f, engine::ColliderAxis::Z);
                                }},
                      ShapeCase{"cylinder_y", 10.0f - std::sqrt(1.0f - 0.01f),
                                [](SceneObject& o) { o.Attach<engine::CylinderCollider>(Vector3(0), 1.0f, 2.0f); }},
                      ShapeCase{"cylinder_z", 9.0f,
                                [](SceneObject& o) {
                                    o.Attach<engine::CylinderCollider>(Vector3(0), 1.0f, 2.0f, engine::ColliderAxis::Z);
                                }},
                      ShapeCase{"mesh_quad", 10.0f,
                                [](SceneObject& o) {
                                    o.Attach<engine::MeshCollider>(
                                        std::vector<Vector3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                        std::vector<int>{0, 1, 2, 0, 2, 3});
                                }},
                      ShapeCase{"terrain_wall", 10.0f,
                                [](SceneObject& o) {
                                    // A terrain turned upright: its surface faces -Z at z = 0.
                                    o.transform().SetRotation(engine::Quat::Euler(-90, 0, 0));
                                    o.transform().SetPosition({-2, -2, 0});
                                    o.Attach<engine::TerrainCollider>(5, 5, 1.0f, std::vector<float>(25, 0.0f));
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, ScaleIsBakedIntoTheShape) {
    SceneObject& o = Sphere("Ball", {0, 0, 0}, 1.0f);
    // Three different scales show which one counts: 1 would give a distance of 9, and 2 would give
    // 8.
    o.transform().SetScale({1, 3, 2});
    Step();
    RayHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);  // radius 1 x the largest scale, 3
}

TEST_F(Queries, RayStartingInsideAConvexColliderDoesNotSeeIt) {
    Sphere("Body", {0, 0, 0}, 1.0f);
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    Step();
    RayHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.sceneObject().name(), "Wall");
    EXPECT_EQ(physics().CastRayAll({0, 0, 0}, {0, 0, 1}, 10.0f).size(), 1u);
}

TEST_F(Queries, TriggersFollowTheQueryOption) {
    SceneObject& zone = Sphere("Zone", {0, 0, 5}, 1.0f);
    zone.FindComponent<Collider>()->SetIsTrigger(true);
    Step();
    RayHit hit;
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));  // global default: triggers hit
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, engine::kAllLayers, TriggerQuery::Ignore));
    physics().SetQueriesSeeVolumes(false);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, engine::kAllLayers, TriggerQuery::Collide));
    EXPECT_TRUE(physics().BoxOverlaps({0, 0, 5}, Vector3(0.5f)).empty());
    EXPECT_EQ(
        physics()
            .BoxOverlaps({0, 0, 5}, Vector3(0.5f), engine::Quat::identity, engine::kAllLayers, TriggerQuery::Collide)
            .size(),
        1u);
}

TEST_F(Queries, DegenerateRaysFindNothing) {
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    Step();
    // The wall's face is at 4.5. The four rays fail in turn on a zero direction, a zero length, a
    // length 0.5 too short and a direction pointing away.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 10.0f));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, -1}));
    RayHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 7}, hit));  // not normalised, endless
    // Distance is in world units, not in multiples of the direction, so it is 4.5 and not 4.5 / 7.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// Rays inside the world's bounds skip the clip to them: the length they are given is the
// one the full clip gives, to the bit, for rays anywhere near the bounds' faces, crossing
// them, starting outside or endless.
TEST_F(Queries, RaysInsideTheBoundsKeepTheLengthTheFullClipGives) {
    Box("West", {-40, 0, 0}, {2, 2, 2});
    Box("East", {40, 10, 30}, {2, 2, 2});
    Step();
    const engine::detail::PhysicsWorldImpl& impl = physics().impl();
    std::mt19937 rng(17);
    // The bounds run from about (-41, -1, -1) to (41, 11, 31): origins from well inside to
    // just outside, lengths from a hair to far beyond them.
    std::uniform_real_distribution<float> x(-42, 42), y(-2, 12), z(-2, 32), unit(-1, 1);
    const float lengths[] = {1e-3f, 0.5f, 3.0f, 40.0f, 200.0f, engine::PhysicsWorld::kInfinity};
    int kept = 0, cut = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 origin(x(rng), y(rng), z(rng));
        Vector3 dir(unit(rng), i % 5 == 0 ? 0.0f : unit(rng), unit(rng));
        if (glm::length(dir) < 1e-3f) continue;
        dir = glm::normalize(dir);
        const float length = lengths[i % std::size(lengths)];
        float fast = -1, full = -1;
        const bool f = impl.ClipRay(origin, dir, length, fast);
        const bool g = impl.ClipRayToBounds(origin, dir, length, full);
        ASSERT_EQ(f, g) << "ray " << i;
        if (!f) continue;
        ASSERT_EQ(fast, full) << "ray " << i;
        (fast == length ? kept : cut) += 1;
    }
    EXPECT_GT(kept, 2000);
    EXPECT_GT(cut, 2000);
}

TEST_F(Queries, AHitNoQueryFilledInNamesNoObject) {
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    Step();
    RayHit hit;
    EXPECT_THROW(hit.sceneObject(), std::logic_error);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.sceneObject().name(), "Wall");
}

TEST_F(Queries, DestroyedObjectsAreNotFoundAnyMore) {
    SceneObject& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    Step();
    world().Destroy(wall);  // deferred to the end of the frame, yet no longer found
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_TRUE(physics().BoxOverlaps({0, 0, 5}, Vector3(1)).empty());
}

// Huge colliders (wider than a few dozen units) are kept apart from the small ones inside
// the world; they must be found like any other, also after moving and until removed.
TEST_F(Queries, HugeCollidersAreFoundBesideSmallOnesAfterMovingAndNotOnceRemoved) {
    SceneObject& slab = Box("Slab", {0, -0.5f, 0}, {300, 1, 300});
    SceneObject& volume = Box("Volume", {0, 0, 0}, {150, 40, 150});
    volume.FindComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Box("Crate", {3, 0.5f, 0}, {1, 1, 1});
    Step();
    auto names = [&](const Vector3& from) {
        std::vector<std::string> out;
        for (const RayHit& h : physics().CastRayAll(from, {0, -1, 0}, 100.0f)) {
            out.push_back(h.collider->sceneObject().name());
        }
        return out;
    };
    EXPECT_EQ(names({3, 10, 0}), (std::vector<std::string>{"Crate", "Slab"}));
    EXPECT_EQ(names({3, 30, 0}), (std::vector<std::string>{"Volume", "Crate", "Slab"}));
    RayHit hit;
    ASSERT_TRUE(physics().Raycast({-5, 10, 0}, {0, -1, 0}, hit, 100.0f, engine::kAllLayers, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Slab");
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);

    slab.transform().SetPosition({0, -10.5f, 0});  // moved: found at its new place
    Step();
    ASSERT_TRUE(physics().Raycast({-5, 10, 0}, {0, -1, 0}, hit, 100.0f, engine::kAllLayers, TriggerQuery::Ignore));
    EXPECT_EQ(hit.collider->sceneObject().name(), "Slab");
    EXPECT_NEAR(hit.distance, 20.0f, 1e-4f);
    const std::vector<Collider*> around = physics().BoxOverlaps({-5, -10, 0}, Vector3(0.5f));
    ASSERT_EQ(around.size(), 2u);  // the slab and the volume around it
    Step();                        // still there one frame later
    EXPECT_TRUE(physics().Raycast({-5, 10, 0}, {0, -1, 0}, 100.0f, engine::kAllLayers, TriggerQuery::Ignore));

    world().Destroy(slab);
    Step();
    EXPECT_FALSE(physics().Raycast({-5, 10, 0}, {0, -1, 0}, 100.0f, engine::kAllLayers, TriggerQuery::Ignore));
    EXPECT_EQ(names({3, 30, 0}), (std::vector<std::string>{"Volume", "Crate"}));
}

}  // namespace
}  // namespace physics_test
