// Colliders as components: following their objects, entering and leaving the world,
// shape changes, the layer matrix settings, and content files.

#include <algorithm>

#include <nlohmann/json.hpp>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/ObjectWriter.h"
#include "tests/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::RayHit;

// Gives the tests a ray probe straight through the scene, so that a collider's place, size or
// absence reads as one number.
class Colliders : public PhysicsScene {
protected:
    // Distance along +Z from (x, y, -10) to the first collider, or -1.
    float Distance(float x = 0, float y = 0) {
        RayHit hit;
        // The ray starts at z = -10, so a front face at z = f reads 10 + f: a wall 1 thick at the
        // origin has its face at -0.5 and reads 9.5. A miss reads -1, which is why tests for
        // absence expect a value below zero.
        return physics().Raycast({x, y, -10}, {0, 0, 1}, hit, 100.0f) ? hit.distance : -1.0f;
    }
};

// A new collider can be hit at once, but a later move of its object reaches the physics world at
// the next Step. The probe is therefore read both before and after stepping.
TEST_F(Colliders, FollowTheirObjectsAtTheNextFrame) {
    SceneObject& wall = Box("Wall", {0, 0, 0}, {4, 4, 1});
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);  // in the world at once, at its object's pose

    wall.transform().SetPosition({0, 0, 5});
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);  // not yet synchronised
    // The front face is now at 5 - 0.5 = 4.5, hence 14.5.
    Step();
    EXPECT_NEAR(Distance(), 14.5f, 1e-4f);

    // Turned a quarter about Y, the 4-wide wall shows its 1-wide side... and its depth.
    wall.transform().SetRotation(engine::Quat::Euler(0, 90, 0));
    // The 4-unit side now lies along Z, so the face is at 5 - 2 = 3 and reads 13. Along X the wall
    // reaches 0.5 either way, and the ray at x = 1 passes it.
    Step();
    EXPECT_NEAR(Distance(), 13.0f, 1e-4f);
    EXPECT_LT(Distance(1.0f), 0.0f);  // now only 1 wide along X

    // A child follows its parent.
    SceneObject& holder = Object("Holder", {0, 0, 0});
    wall.transform().Reparent(&holder.transform());
    // Only the parent is moved here. The wall then spans y = 8 to 12, out of reach of the ray at y
    // = 0 but not of the one at y = 10.
    holder.transform().SetPosition({0, 10, 0});
    Step();
    EXPECT_LT(Distance(), 0.0f);
    EXPECT_NEAR(Distance(0, 10), 13.0f, 1e-4f);
}

// Shows the two ways to have moves seen without a Step: an explicit synchronisation, and a setting
// that makes queries synchronise first. The last reading follows a move with neither call in
// between.
TEST_F(Colliders, SyncTransformsAndAutoSyncBringQueriesUpToDate) {
    SceneObject& wall = Box("Wall", {0, 0, 0}, {4, 4, 1});
    wall.transform().SetPosition({0, 0, 5});
    physics().SyncMovedBodies();
    EXPECT_NEAR(Distance(), 14.5f, 1e-4f);
    physics().SetSyncBeforeQueries(true);
    wall.transform().SetPosition({0, 0, 2});
    EXPECT_NEAR(Distance(), 11.5f, 1e-4f);
}

// Colliders are synchronised only when their transform tells the physics world it changed:
// every way of changing one is noticed at the next frame, and the others stay where they were.
TEST_F(Colliders, EveryKindOfChangeReachesTheNextSynchronisation) {
    // The holder stays at the origin until the wall is its child, so the wall's local position is
    // zero. The later reparenting that keeps the local pose relies on this to bring it back to z =
    // 0.
    SceneObject& holder = Object("Holder", {0, 0, 0});
    SceneObject& wall = Box("Wall", {0, 0, 0}, {4, 4, 1});
    wall.Attach<engine::SphereCollider>(Vector3(0, 0, -3), 0.5f);  // two on one transform
    wall.transform().Reparent(&holder.transform());
    SceneObject& still = Box("Still", {20, 0, 0}, {1, 1, 1});
    Step();
    EXPECT_NEAR(Distance(), 6.5f, 1e-4f);  // the sphere, 3 in front of the wall

    // The sphere's centre goes from -3 to 2 and its front to 1.5, hence 11.5.
    holder.transform().SetPosition({0, 0, 5});  // a parent moves
    Step();
    EXPECT_NEAR(Distance(), 11.5f, 1e-4f);
    wall.transform().Reparent(nullptr, false);  // reparented, local pose kept: back at z = 0
    Step();
    EXPECT_NEAR(Distance(), 6.5f, 1e-4f);
    // The sphere's radius grows with the scale too, from 0.5 to 1. Its front is at -6 - 1 = -7,
    // which reads 3.
    wall.transform().SetScale({1, 1, 2});  // the sphere's centre moves to z = -6, the box grows
    Step();
    EXPECT_NEAR(Distance(), 3.0f, 1e-3f);
    // With the sphere out, the ray reaches the box: 2 deep after scaling and centred at z = 1, its
    // front is at 0 and reads 10.
    wall.FindComponent<engine::SphereCollider>()->SetEnabled(false);
    wall.transform().SetPosition({0, 0, 1});  // moved while one collider is out of the world
    Step();
    EXPECT_NEAR(Distance(), 10.0f, 1e-4f);
    // The sphere must come back at the pose its object has now, not the one it left with: centre 1
    // - 6 = -5, front -6, reading 4.
    wall.FindComponent<engine::SphereCollider>()->SetEnabled(true);
    Step();
    EXPECT_NEAR(Distance(), 4.0f, 1e-3f);
    EXPECT_NEAR(Distance(20), 9.5f, 1e-4f);  // the still box never moved

    // Moved and destroyed in the same frame: nothing left to synchronise, nothing to trip on.
    holder.transform().SetPosition({0, 0, 9});
    // The wall has a pending move from its new parent as well as a pending destruction when the
    // Step begins.
    wall.transform().Reparent(&holder.transform());
    world().Destroy(wall);
    Step();
    EXPECT_NEAR(Distance(), -1.0f, 1e-4f);
    // A further move after the destruction shows that synchronisation still works for the
    // colliders that remain.
    still.transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);
}

// A layer change is a change too: the trigger pairs it ends report their exit.
TEST_F(Colliders, ALayerChangeOfAStillColliderIsNoticed) {
    // Each trigger event is appended as a line of text, so comparing the whole vector checks the
    // order and the absence of extra events as well as the wording.
    std::vector<std::string> log;
    SceneObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    zone.FindComponent<Collider>()->SetIsTrigger(true);
    zone.Attach<TriggerLog>(log);
    SceneObject& acorn = Sphere("Acorn", {0.5f, 0, 0}, 0.2f, 11);
    FixedStep();
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"Zone enter Acorn", "Zone stay Acorn"}));
    // The acorn is still on layer 11, so ignoring 0 with 12 does not yet end the pair. The log is
    // cleared after this step so that what follows comes from the layer change alone.
    physics().IgnoreLayerPair(0, 12);
    FixedStep();
    log.clear();
    // The acorn does not move, so its new layer is the one thing that can end the overlap.
    acorn.SetLayer(12);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"Zone exit Acorn"}));
}

// One way of taking a collider out of the world and its exact reverse. The members are plain
// function pointers, so the lambdas given for them must not capture anything.
struct PresenceCase {
    const char* name;
    void (*leave)(SceneObject&);
    void (*back)(SceneObject&);
};

class Presence : public Colliders, public ::testing::WithParamInterface<PresenceCase> {};

// Neither change is followed by a Step: leaving and coming back must both take effect within the
// call. The wall is the sole collider in the scene, so the count has to drop to zero.
TEST_P(Presence, OnlyEnabledCollidersOfActiveObjectsAreInTheWorld) {
    SceneObject& wall = Box("Wall", {0, 0, 0}, {4, 4, 1});
    auto* collider = wall.FindComponent<Collider>();
    ASSERT_TRUE(collider->inPhysicsWorld());
    GetParam().leave(wall);
    EXPECT_FALSE(collider->inPhysicsWorld());
    EXPECT_LT(Distance(), 0.0f);
    EXPECT_EQ(physics().colliderCount(), 0u);
    GetParam().back(wall);
    EXPECT_TRUE(collider->inPhysicsWorld());
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Presence,
    ::testing::Values(PresenceCase{"component", [](SceneObject& o) { o.FindComponent<Collider>()->SetEnabled(false); },
                                   [](SceneObject& o) { o.FindComponent<Collider>()->SetEnabled(true); }},
                      PresenceCase{"object", [](SceneObject& o) { o.Activate(false); },
                                   [](SceneObject& o) { o.Activate(true); }},
                      PresenceCase{"parent",
                                   [](SceneObject& o) {
                                       // The parent is made at the origin and the wall attached
                                       // before it is deactivated, so the wall's pose is unchanged
                                       // and the final 9.5 holds here too. The wall's own active
                                       // state is not touched.
                                       SceneObject& p = o.world().CreateObject("Parent");
                                       o.transform().Reparent(&p.transform());
                                       p.Activate(false);
                                   },
                                   [](SceneObject& o) { o.transform().parent()->sceneObject().Activate(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Colliders, DestroyedCollidersLeaveTheWorld) {
    SceneObject& wall = Box("Wall", {0, 0, 0}, {4, 4, 1});
    Box("Other", {20, 0, 0}, {1, 1, 1});
    // The Step comes before the checks because the destruction is carried out there. The second
    // box, far off the ray, shows that just the destroyed collider left.
    world().Destroy(wall);
    Step();
    EXPECT_EQ(physics().colliderCount(), 1u);
    EXPECT_LT(Distance(), 0.0f);
}

// Unlike moves of the object, changes to a collider's own shape are seen by the next query without
// a Step.
TEST_F(Colliders, ShapeSettersTakeEffectAtOnce) {
    SceneObject& o = Object("Thing", {0, 0, 0});
    auto& box = o.Attach<engine::BoxCollider>(Vector3(0), Vector3(2));
    EXPECT_NEAR(Distance(), 9.0f, 1e-4f);
    // The depth of 6 puts the front at -3, reading 7; moving the centre to z = 1 then puts it at
    // -2, reading 8.
    box.SetSize({2, 2, 6});
    EXPECT_NEAR(Distance(), 7.0f, 1e-4f);
    box.SetCenter({0, 0, 1});
    EXPECT_NEAR(Distance(), 8.0f, 1e-4f);

    auto& capsule = Object("Pill", {5, 0, 0}).Attach<engine::CapsuleCollider>();
    capsule.SetDirection(engine::ColliderAxis::Z);
    // The height is the full length including the round ends, so the tip is at z = -2 and reads 8
    // whatever the radius, as long as the ends fit within it.
    capsule.SetHeight(4.0f);
    EXPECT_NEAR(Distance(5), 8.0f, 1e-4f);
    capsule.SetRadius(1.0f);
    EXPECT_NEAR(Distance(5), 8.0f, 1e-4f);  // a taller radius, same full length

    Vector3 lo, hi;
    // The bounds are in world space: x reaches 5 + 1 = 6, from the object's position and the new
    // radius.
    ASSERT_TRUE(capsule.GetWorldBounds(lo, hi));
    EXPECT_NEAR(lo.z, -2.0f, 0.05f);
    EXPECT_NEAR(hi.x, 6.0f, 0.05f);
}

// The same ray ignores triggers both times, so its result depends on the flag alone, which is
// changed without taking the collider out and back.
TEST_F(Colliders, TriggerFlagCanChangeWhileInTheWorld) {
    SceneObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f);
    auto* c = zone.FindComponent<Collider>();
    c->SetIsTrigger(true);
    EXPECT_FALSE(physics().Raycast({0, 0, -10}, {0, 0, 1}, 20.0f, engine::kAllLayers, engine::TriggerQuery::Ignore));
    c->SetIsTrigger(false);
    EXPECT_TRUE(physics().Raycast({0, 0, -10}, {0, 0, 1}, 20.0f, engine::kAllLayers, engine::TriggerQuery::Ignore));
}

TEST_F(Colliders, TerrainHeightAtMatchesWhatRaysHit) {
    const int w = 9, d = 7;
    std::vector<float> heights;
    for (int z = 0; z < d; ++z) {
        // Samples are stored row by row with x running fastest, so sample (x, z) is at index z * w
        // + x. Sample (3, 4) is number 39 and holds (21 + 12) % 5 * 0.7 = 2.1.
        for (int x = 0; x < w; ++x) heights.push_back(static_cast<float>((x * 7 + z * 3) % 5) * 0.7f);
    }
    SceneObject& o = Object("Terrain", {10, -3, 20}, kGround);
    auto& terrain = o.Attach<engine::TerrainCollider>(w, d, 2.0f, heights);
    // Local points from the terrain's corner, on a surface 16 by 12 units. They include the corner
    // itself, places inside cells, one close to the far corner and one exactly on a sample.
    const Vector3 points[] = {{0, 0, 0},         {0.5f, 0, 0.5f}, {3.3f, 0, 1.1f},  {1.9f, 0, 0.2f},
                              {15.9f, 0, 11.9f}, {7.0f, 0, 9.0f}, {12.2f, 0, 3.7f}, {2.0f, 0, 2.0f}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.z);
        RayHit hit;
        ASSERT_TRUE(physics().Raycast(Vector3(10 + p.x, 50, 20 + p.z), {0, -1, 0}, hit));
        // HeightAt takes and returns local values, so the object's offset is added by hand: 10 and
        // 20 when aiming the ray, -3 when comparing the height.
        EXPECT_NEAR(hit.point.y, -3 + terrain.HeightAt(p.x, p.z), 1e-3f);
        EXPECT_GT(hit.normal.y, 0.0f);
    }
    // Samples sit where the header says.
    EXPECT_FLOAT_EQ(terrain.HeightAt(2.0f * 3, 2.0f * 4), heights[4 * w + 3]);
    // Rays from below hit it too.
    EXPECT_TRUE(physics().Raycast({11, -20, 21}, {0, 1, 0}, 30.0f));
}

TEST_F(Colliders, TerrainRaysAgreeWithTheSurfaceAtAnyAngle) {
    // A bumpy 30 x 20 grid, 0.5 apart, scaled and turned: oblique rays against a fine march
    // over the triangulated surface.
    const int w = 61, d = 41;
    std::vector<float> heights;
    for (int z = 0; z < d; ++z) {
        for (int x = 0; x < w; ++x) heights.push_back(std::sin(x * 0.7f) * std::cos(z * 0.45f) + 0.3f * ((x * z) % 3));
    }
    SceneObject& o = Object("Terrain", {3, 1, -2}, kGround);
    o.transform().SetRotation(engine::Quat::Euler(0, 30, 0));
    o.transform().SetScale({1.5f, 2.0f, 1.0f});
    auto& terrain = o.Attach<engine::TerrainCollider>(w, d, 0.5f, heights);
    Step();
    // Height of the surface above a world point's local (x, z), as a world-space y.
    auto surfaceY = [&](const Vector3& p, bool& inside) {
        // Going to local space and back works because the object is turned about the vertical
        // alone: moving a point up or down leaves its local x and z as they were.
        Vector3 local = o.transform().PointToLocal(p);
        // The height is computed outside the grid too, so callers must look at this flag before
        // using the result.
        inside = local.x >= 0 && local.x <= 30 && local.z >= 0 && local.z <= 20;
        return o.transform().PointToWorld({local.x, terrain.HeightAt(local.x, local.z), local.z}).y;
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        Vector3 target = o.transform().PointToWorld({u(rng) * 30, 0, u(rng) * 20});
        // The highest the surface can be is (1 + 0.6) * 2 = 3.2 above the object, while rays start
        // at least 4 above it. Each one therefore begins over the surface, sometimes outside the
        // grid's sides.
        Vector3 origin = target + Vector3(u(rng) * 20 - 10, 4 + u(rng) * 4, u(rng) * 20 - 10);
        Vector3 dir = engine::Normalized(target - origin);
        // March 2 mm at a time to the first crossing of the surface, either way (it is hit
        // from both sides; a heightfield has no sides: entering the grid's edge is no hit).
        float expected = -1;
        bool wasInside = false, wasAbove = false;
        for (float t = 0; t < 40; t += 0.002f) {
            bool inside = false;
            Vector3 p = origin + dir * t;
            bool above = p.y >= surfaceY(p, inside);
            // Both samples must be inside the grid. A ray that comes in through the side below the
            // surface changes from outside to inside, and this must not count as a crossing.
            if (inside && wasInside && above != wasAbove) {
                // The march stops at most 2 mm past the true crossing, well within the 0.01
                // allowed below.
                expected = t;
                break;
            }
            wasInside = inside;
            wasAbove = above;
        }
        RayHit hit;
        bool found = physics().Raycast(origin, dir, hit, 40.0f);
        SCOPED_TRACE(i);
        ASSERT_EQ(found, expected >= 0);
        if (found) {
            EXPECT_NEAR(hit.distance, expected, 0.01f);
            // The normal faces back along the ray whichever side of the surface was hit, so a hit
            // from below gets a downward normal.
            EXPECT_LT(glm::dot(hit.normal, dir), 0.0f);
            ++checked;
        }
    }
    // Rays that miss are valid as long as both methods agree, so this makes sure that most of the
    // 300 really compared a hit.
    EXPECT_GT(checked, 250);
}

TEST_F(Colliders, InvalidShapesStayOutOfTheWorldWithAnError) {
    // The capture has to exist before the colliders are attached, because the errors are logged
    // while they are being added.
    engine::LogCapture log;
    // A 3 by 3 grid needs 9 samples and gets 8; the mesh below has 2 vertices but an index of 2,
    // one past the last.
    auto& terrain = Object("Bad", {0, 0, 0}).Attach<engine::TerrainCollider>(3, 3, 1.0f, std::vector<float>(8));
    auto& mesh =
        Object("Broken", {0, 0, 0}).Attach<engine::MeshCollider>(std::vector<Vector3>(2), std::vector<int>{0, 1, 2});
    EXPECT_FALSE(terrain.inPhysicsWorld());
    EXPECT_FALSE(mesh.inPhysicsWorld());
    auto logged = [&](const std::string& part) {
        return std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("TerrainCollider on \"Bad\""));
    EXPECT_TRUE(logged("not a valid heightfield"));
    EXPECT_TRUE(logged("MeshCollider on \"Broken\""));
    // Fixing the fields brings them in.
    terrain.SetHeights(3, 3, 1.0f, std::vector<float>(9, 1.0f));
    // Valid data brings each collider in from its setter, with no Step and without attaching it
    // again.
    mesh.SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2});
    EXPECT_TRUE(terrain.inPhysicsWorld());
    EXPECT_TRUE(mesh.inPhysicsWorld());
    EXPECT_EQ(physics().colliderCount(), 2u);
}

// ---- The layer matrix ----------------------------------------------------------------

TEST_F(Colliders, LayerMatrixIsSymmetricAndStartsAllColliding) {
    for (int a = 0; a < engine::kLayerCount; ++a) {
        EXPECT_EQ(physics().LayersMeeting(a), engine::kAllLayers);
    }
    // Set in one order and read in both; further down it is cleared in the opposite order, so a
    // pair has a single state however it is named.
    physics().IgnoreLayerPair(8, 14);
    EXPECT_TRUE(physics().LayerPairIgnored(8, 14));
    EXPECT_TRUE(physics().LayerPairIgnored(14, 8));
    EXPECT_FALSE(physics().LayerPairIgnored(8, 9));
    EXPECT_EQ(physics().LayersMeeting(8), engine::kAllLayers & ~engine::LayerBit(14));
    // A layer can be set to ignore itself. This pair is left ignored, and the facade is checked
    // against it at the end.
    physics().IgnoreLayerPair(5, 5);
    EXPECT_TRUE(physics().LayerPairIgnored(5, 5));
    physics().IgnoreLayerPair(14, 8, false);
    EXPECT_FALSE(physics().LayerPairIgnored(8, 14));
    // Out of range: ignored.
    physics().IgnoreLayerPair(-1, 40);
    // An invalid pair reads as not ignored, whereas an invalid layer meets nothing and has an
    // empty mask.
    EXPECT_FALSE(physics().LayerPairIgnored(-1, 40));
    EXPECT_EQ(physics().LayersMeeting(32), 0u);
    // The facade reaches the same settings.
    engine::Physics facade(world());
    EXPECT_TRUE(facade.LayerPairIgnored(5, 5));
    EXPECT_EQ(engine::LayerMaskOf(8, 14), (1u << 8) | (1u << 14));
}

// The matrix decides which colliders meet each other. A ray goes by the mask it is given, and the
// probe passes none, so it still finds the ground.
TEST_F(Colliders, QueriesFilterByMaskNotByTheMatrix) {
    physics().IgnoreLayerPair(0, 8);
    Box("Ground", {0, 0, 0}, {4, 4, 1}, kGround);
    EXPECT_NEAR(Distance(), 9.5f, 1e-4f);
}

// ---- Content -------------------------------------------------------------------------

TEST_F(Colliders, ComponentsLoadFromContentFields) {
    // The types must be registered before the reader meets their names in the content below.
    engine::RegisterPhysicsComponents(engine::ComponentRegistry::Global());
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "CylinderCollider", "TerrainCollider",
                             "MeshCollider", "CharacterController"}) {
        EXPECT_TRUE(engine::ComponentRegistry::Global().Has(name)) << name;
    }
    const engine::Json scene = engine::Json::parse(R"({
        "name": "Glade", "layer": 8, "position": [-1, 0, -1],
        "components": [{"type": "TerrainCollider", "width": 3, "depth": 3, "spacing": 1,
                        "heights": [0, 0, 0, 0, 2, 0, 0, 0, 0]}],
        "children": [
            {"name": "Hollow", "position": [5, 1, 0],
             "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}]},
            {"name": "Trunk", "layer": 14, "position": [-5, 0, 0],
             "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 8, "direction": 1}]},
            {"name": "Post", "position": [0, 0, 5],
             "components": [{"type": "CylinderCollider", "radius": 0.2, "height": 3, "direction": 1, "center": [0, 1.5, 0]}]},
            {"name": "Rock", "position": [0, 0, -5],
             "components": [{"type": "MeshCollider", "vertices": [[-1, 0, 0], [1, 0, 0], [0, 2, 0]], "indices": [0, 1, 2]}]},
            {"name": "Squirrel", "position": [3, 0, 3],
             "components": [{"type": "CharacterController", "radius": 0.3, "height": 0.6, "center": [0, 0.3, 0],
                             "slopeLimit": 50, "stepOffset": 0.2, "skinWidth": 0.05}]}
        ]})");
    // The order matters: build the objects, resolve the references between them, then activate.
    // The colliders are counted after the last of these.
    engine::ObjectReader reader(world(), "test");
    reader.Build(scene, nullptr, "objects[0]");
    reader.ResolveReferences();
    reader.Activate();

    // Six counts the controller along with the five shapes.
    EXPECT_EQ(physics().colliderCount(), 6u);
    RayHit hit;
    // The terrain's corner is at (-1, -1) and its samples are 1 apart, so the ray at the origin
    // comes down on the middle one, of height 2.
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.sceneObject().name(), "Glade");
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);  // the middle sample
    auto* hollow = world().Find("Hollow")->FindComponent<engine::BoxCollider>();
    EXPECT_TRUE(hollow->isTrigger());
    EXPECT_EQ(hollow->size(), Vector3(2));
    // The mask leaves just the trunk layer. At y = 3 the ray meets the straight side of the
    // capsule, which runs to 4 - 0.4 = 3.6 before the round end begins.
    ASSERT_TRUE(physics().Raycast({-6, 3, -10}, {0, 0, 1}, hit, 20.0f, engine::LayerMaskOf(kTrunks)));
    EXPECT_NEAR(hit.distance, 10.0f - 1.0f - 0.4f, 1e-3f);  // the trunk stands at z = -1
    auto* cc = world().Find("Squirrel")->FindComponent<engine::CharacterController>();
    EXPECT_FLOAT_EQ(cc->slopeLimit(), 50.0f);
    EXPECT_FLOAT_EQ(cc->stepOffset(), 0.2f);
    EXPECT_FLOAT_EQ(cc->skinWidth(), 0.05f);
    EXPECT_FLOAT_EQ(cc->radius(), 0.3f);

    // Copies carry the same shapes (placed after they come alive: found from the next frame).
    SceneObject& copy = engine::Clone(*world().Find("Glade"), Vector3(100, 0, 100), engine::Quat::identity);
    Step();
    // The copy's corner is at (100, 100), which puts its middle sample at (101, 101). Comparing
    // addresses proves the hit is on the copy, and the doubled count that the children were copied
    // too.
    ASSERT_TRUE(physics().Raycast({101, 10, 101}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.sceneObject(), &copy);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    EXPECT_EQ(physics().colliderCount(), 12u);
}

TEST_F(Colliders, ContentWithAnUnknownFieldIsRejected) {
    engine::RegisterPhysicsComponents(engine::ComponentRegistry::Global());
    const engine::Json object = engine::Json::parse(R"({"name": "Box",
        "components": [{"type": "BoxCollider", "extent": [1, 1, 1]}]})");
    engine::ObjectReader reader(world(), "test");
    // The box's field is called "size", so "extent" must raise an error instead of being skipped
    // and leaving a box of default size.
    EXPECT_THROW(reader.Build(object, nullptr, "objects[0]"), engine::ContentError);
    // After a failed build the reader is told to give up, in place of the resolve and activate
    // calls that follow a good one.
    reader.Abandon();
}

}  // namespace
}  // namespace physics_test
