// The character controller: slopes, walls, steps, ceilings, heightfields, the layer
// matrix and its own hierarchy.

#include <cmath>
#include <string>
#include <tuple>

#include "tests/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

using engine::HasFlag;
using engine::MoveContacts;

constexpr float kSkin = 0.08f;
// The controller rests skinWidth above the ground, plus up to a few millimetres.
constexpr float kRestTolerance = 0.005f;

class Controllers : public PhysicsScene {};

}  // namespace

// Geometry built either from convex boxes or from triangle meshes: the controller sweeps
// convex shapes with Bullet and triangles with its own exact capsule sweep.
enum class Build { Boxes, Meshes };

// The 8 corners and 12 triangles of a box, as a mesh in the object's frame.
void AddMeshBox(SceneObject& o, const Vector3& size) {
    Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    std::vector<int> f = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                          2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    o.Attach<engine::MeshCollider>(std::move(v), std::move(f));
}

class GeometryScene : public Controllers {
protected:
    SceneObject& Solid(Build build, const std::string& name, const Vector3& position, const Vector3& size,
                       const Quaternion& rotation = engine::Quat::identity) {
        if (build == Build::Boxes) return Box(name, position, size, kGround, rotation);
        SceneObject& o = Object(name, position, kGround);
        o.transform().SetRotation(rotation);
        AddMeshBox(o, size);
        return o;
    }
    // A ramp whose upper surface passes through the origin at `degrees`, rising along +X.
    SceneObject& AddRamp(Build build, float degrees) {
        const float t = 0.5f;  // half thickness
        const float a = degrees * engine::Scalar::Deg2Rad;
        Vector3 up(-std::sin(a), std::cos(a), 0);
        return Solid(build, "Ramp", -up * t, {40, 2 * t, 10}, engine::Quat::Euler(0, 0, degrees));
    }
};

const char* BuildName(Build b) { return b == Build::Boxes ? "box" : "mesh"; }

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class SlopeWalk : public GeometryScene, public ::testing::WithParamInterface<std::tuple<SlopeCase, Build>> {};

TEST_P(SlopeWalk, ClimbsOnlySlopesWithinTheLimit) {
    const auto& [c, build] = GetParam();
    Floor();
    AddRamp(build, c.degrees);
    // Start on the floor 3 units before the foot of the ramp (the ramp meets the floor at x = 0).
    auto& cc = Controller("Walker", {-3, 0, 0});
    Step();
    Walk(cc, {0.1f, 0, 0}, 100);  // 10 units towards +X
    Vector3 p = cc.transform().position();
    const float slope = std::tan(c.degrees * engine::Scalar::Deg2Rad);
    if (c.climbs) {
        EXPECT_GT(p.x, 6.0f);
        // Resting on the ramp: the capsule's bottom sphere touches the slope.
        const float r = 0.5f + kSkin;
        const float centerY = p.y + 0.5f;  // lower sphere centre: feet + radius
        const float surfaceDistance = (centerY - slope * p.x) * std::cos(c.degrees * engine::Scalar::Deg2Rad);
        EXPECT_NEAR(surfaceDistance, r, 0.01f);
        EXPECT_TRUE(cc.onGround());
    } else {
        // Blocked at the foot of the ramp, within a capsule's radius of it.
        EXPECT_LT(p.x, 0.2f);
        EXPECT_LT(p.y, 0.3f);
        EXPECT_GT(p.x, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slopes, SlopeWalk,
    ::testing::Combine(::testing::Values(SlopeCase{"gentle_20", 20, true}, SlopeCase{"steep_30", 30, true},
                                         SlopeCase{"at_limit_44", 44, true}, SlopeCase{"too_steep_50", 50, false},
                                         SlopeCase{"too_steep_70", 70, false}),
                       ::testing::Values(Build::Boxes, Build::Meshes)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + BuildName(std::get<1>(info.param));
    });

class Walls : public GeometryScene, public ::testing::WithParamInterface<Build> {};

TEST_P(Walls, StopsAtAWallAndSlidesAlongIt) {
    Floor();
    Solid(GetParam(), "Wall", {3, 2, 0}, {1, 4, 20});  // face at x = 2.5
    auto& cc = Controller("Walker", {0, 0, 0});
    Step();
    MoveContacts flags = MoveContacts::None;
    for (int i = 0; i < 40; ++i) flags = cc.Move({0.1f, -0.05f, 0});
    Vector3 p = cc.transform().position();
    EXPECT_NEAR(p.x, 2.5f - 0.5f - kSkin, kRestTolerance);
    EXPECT_TRUE(HasFlag(flags, MoveContacts::Sides));
    EXPECT_TRUE(HasFlag(flags, MoveContacts::Below));
    // Walking diagonally into it slides along the wall at the same distance.
    for (int i = 0; i < 20; ++i) cc.Move({0.1f, -0.05f, 0.1f});
    p = cc.transform().position();
    EXPECT_NEAR(p.x, 2.5f - 0.5f - kSkin, kRestTolerance);
    EXPECT_NEAR(p.z, 2.0f, 0.05f);
}

TEST_P(Walls, StopsInACorner) {
    Floor();
    Solid(GetParam(), "WallX", {3, 2, 0}, {1, 4, 20});
    Solid(GetParam(), "WallZ", {0, 2, 3}, {20, 4, 1});
    auto& cc = Controller("Walker", {0, 0, 0});
    Step();
    for (int i = 0; i < 60; ++i) cc.Move({0.1f, -0.05f, 0.07f});
    Vector3 p = cc.transform().position();
    EXPECT_NEAR(p.x, 2.5f - 0.5f - kSkin, kRestTolerance);
    EXPECT_NEAR(p.z, 2.5f - 0.5f - kSkin, kRestTolerance);
}

TEST_P(Walls, CeilingStopsAJump) {
    Floor();
    Solid(GetParam(), "Roof", {0, 3.5f, 0}, {10, 1, 10});  // underside at y = 3
    auto& cc = Controller("Jumper", {0, 0, 0});
    Step();
    MoveContacts flags = cc.Move({0, 15, 0});  // a jump's first step
    EXPECT_TRUE(HasFlag(flags, MoveContacts::Above));
    EXPECT_NEAR(cc.transform().position().y, 3.0f - 2.0f - kSkin, kRestTolerance);
}

INSTANTIATE_TEST_SUITE_P(Builds, Walls, ::testing::Values(Build::Boxes, Build::Meshes),
                         [](const auto& info) { return std::string(BuildName(info.param)); });

struct StepCase {
    const char* name;
    float stepHeight;
    bool climbs;
};

class StepOver : public GeometryScene, public ::testing::WithParamInterface<std::tuple<StepCase, Build>> {};

TEST_P(StepOver, ClimbsStepsUpToTheStepOffset) {
    const auto& [c, build] = GetParam();
    Floor();
    Solid(build, "Step", {3, c.stepHeight * 0.5f, 0}, {2, c.stepHeight, 4});  // from x = 2 to 4
    auto& cc = Controller("Walker", {0, 0, 0});                               // stepOffset 0.3
    Step();
    cc.Move({0, -0.05f, 0});  // stand on the floor first
    // 25 steps of 0.1 towards +X, each followed by gravity, as PlayerMove moves.
    Walk(cc, {0.1f, 0, 0}, 25, -0.05f);
    Vector3 p = cc.transform().position();
    if (c.climbs) {
        EXPECT_NEAR(p.x, 2.5f, 0.02f);  // riding up the edge costs a little headway
        EXPECT_NEAR(p.y, c.stepHeight + kSkin, kRestTolerance);
    } else {
        // Blocked by the step's face (its top edge touches the capsule a little earlier).
        EXPECT_NEAR(p.x, 2.0f - 0.5f - kSkin, 0.015f);
        EXPECT_NEAR(p.y, kSkin, kRestTolerance);
    }
    EXPECT_TRUE(cc.onGround());
}

INSTANTIATE_TEST_SUITE_P(
    Heights, StepOver,
    ::testing::Combine(::testing::Values(StepCase{"kerb_0_1", 0.1f, true}, StepCase{"root_0_25", 0.25f, true},
                                         StepCase{"rock_0_5", 0.5f, false}, StepCase{"wall_1_0", 1.0f, false}),
                       ::testing::Values(Build::Boxes, Build::Meshes)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + BuildName(std::get<1>(info.param));
    });

TEST_F(Controllers, RestsOnAHeightfield) {
    // A 50 x 50 unit terrain with gentle waves, on layer 8.
    const int n = 51;
    std::vector<float> heights;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) heights.push_back(1.0f + 0.5f * std::sin(x * 0.3f) * std::cos(z * 0.2f));
    }
    SceneObject& ground = Object("Terrain", {-25, 2, -25}, kGround);
    auto& terrain = ground.Attach<engine::TerrainCollider>(n, n, 1.0f, heights);
    auto& cc = Controller("Walker", {0, 6, 0});
    Step();

    // Falling: 0.1 per step until it lands.
    MoveContacts flags = MoveContacts::None;
    for (int i = 0; i < 100 && !HasFlag(flags, MoveContacts::Below); ++i) flags = cc.Move({0, -0.1f, 0});
    ASSERT_TRUE(cc.onGround());
    Vector3 p = cc.transform().position();
    float ground0 = 2 + terrain.HeightAt(p.x + 25, p.z + 25);
    // On a gentle slope the bottom sphere touches a little above its lowest point.
    EXPECT_GT(p.y, ground0 + kSkin - 0.02f);
    EXPECT_LT(p.y, ground0 + kSkin + 0.06f);

    // Standing still for a second keeps it there.
    for (int i = 0; i < 50; ++i) cc.Move({0, -0.02f, 0});
    EXPECT_NEAR(cc.transform().position().y, p.y, 0.01f);

    // Walking 10 units across the waves keeps it on the surface, grounded every step.
    for (int i = 0; i < 100; ++i) {
        cc.Move({0.1f, 0, 0.02f});
        flags = cc.Move({0, -0.1f, 0});
        ASSERT_TRUE(HasFlag(flags, MoveContacts::Below)) << "step " << i;
        Vector3 q = cc.transform().position();
        float g = 2 + terrain.HeightAt(q.x + 25, q.z + 25);
        ASSERT_GT(q.y, g + kSkin - 0.05f) << "step " << i;
        ASSERT_LT(q.y, g + kSkin + 0.15f) << "step " << i;
    }
}

TEST_F(Controllers, ClimbingATrunkMovesUpAlongIt) {
    // PlayerMove on a trunk: the squirrel's forward is up, its down presses into the trunk.
    Floor();
    Object("Trunk", {1.0f, 5, 0}, kTrunks).Attach<engine::CylinderCollider>(Vector3(0), 0.4f, 10.0f);
    // Beside the trunk, almost touching it.
    auto& cc = Controller("Squirrel", {1.0f - 0.4f - 0.3f - kSkin - 0.01f, 0, 0});
    cc.SetRadius(0.3f);
    cc.SetHeight(0.6f);
    cc.SetCenter({0, 0.3f, 0});
    Step();
    for (int i = 0; i < 50; ++i) {
        cc.Move({0, 0.1f, 0});                    // forward along the trunk
        MoveContacts f = cc.Move({0.05f, 0, 0});  // pressed into the bark
        ASSERT_TRUE(HasFlag(f, MoveContacts::Sides)) << i;
    }
    Vector3 p = cc.transform().position();
    EXPECT_NEAR(p.y, kSkin + 5.0f, 0.01f);  // lifted off the floor by the skin first
    EXPECT_NEAR(p.x, 1.0f - 0.4f - 0.3f - kSkin, kRestTolerance);
}

TEST_F(Controllers, LayerMatrixAndOwnHierarchyDoNotBlock) {
    Floor();
    Box("Glass", {2, 1, 0}, {0.5f, 2, 4}, 12);
    auto& cc = Controller("Walker", {0, 0, 0}, 3);
    // A solid collider carried in front of the walker, as a child: never in the way.
    SceneObject& carried = Box("Carried", {0.7f, 1, 0}, {0.3f, 0.3f, 0.3f});
    carried.transform().Reparent(&cc.transform());
    physics().IgnoreLayerPair(3, 12);
    Step();
    for (int i = 0; i < 40; ++i) cc.Move({0.1f, -0.05f, 0});
    EXPECT_NEAR(cc.transform().position().x, 4.0f, 1e-3f);
    // With the layers colliding again, the glass stops it on the way back.
    physics().IgnoreLayerPair(3, 12, false);
    for (int i = 0; i < 40; ++i) cc.Move({-0.1f, -0.05f, 0});
    EXPECT_NEAR(cc.transform().position().x, 2.25f + 0.5f + kSkin, kRestTolerance);
}

TEST_F(Controllers, TriggersDoNotBlock) {
    Floor();
    SceneObject& zone = Box("Zone", {2, 1, 0}, {1, 2, 4});
    zone.FindComponent<Collider>()->SetIsTrigger(true);
    auto& cc = Controller("Walker", {0, 0, 0});
    Step();
    for (int i = 0; i < 40; ++i) cc.Move({0.1f, -0.05f, 0});
    EXPECT_NEAR(cc.transform().position().x, 4.0f, 1e-3f);
}

TEST_F(Controllers, ControllersBlockEachOther) {
    Floor();
    auto& a = Controller("A", {0, 0, 0});
    Controller("B", {3, 0, 0});
    Step();
    for (int i = 0; i < 40; ++i) a.Move({0.1f, -0.05f, 0});
    EXPECT_NEAR(a.transform().position().x, 3.0f - 1.0f - kSkin, kRestTolerance);
}

TEST_F(Controllers, VelocityIsTheStepsMotionOverTheStepsLength) {
    Floor();
    struct Mover : engine::Component {
        engine::CharacterController* cc = nullptr;
        void OnFixedStep() override {
            cc->Move({0.2f, 0, 0});
            cc->Move({0, -0.05f, 0});
        }
    };
    auto& cc = Controller("Walker", {0, 0, 0});
    cc.sceneObject().Attach<Mover>().cc = &cc;
    FixedStep();  // lands from y = 0 to the skin: the first step also moves up a little
    FixedStep();
    EXPECT_NEAR(cc.velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(cc.velocity().y, 0.0f, 0.2f);
}

TEST_F(Controllers, PushedOutOfGeometryItWasPlacedIn) {
    Floor();
    auto& cc = Controller("Walker", {0, -0.4f, 0});  // feet 0.4 below the floor's top
    Step();
    cc.Move({0, -0.01f, 0});
    EXPECT_NEAR(cc.transform().position().y, kSkin, kRestTolerance);
    // Teleported into a box: pushed out on the nearest side.
    Box("Crate", {5, 1, 0}, {2, 2, 2});
    Step();
    cc.transform().SetPosition({4.3f, 0.1f, 0});
    cc.Move({0, -0.01f, 0});
    EXPECT_NEAR(cc.transform().position().x, 4.0f - 0.5f - kSkin, 0.01f);
}

TEST_F(Controllers, TinyMovesAndDisabledControllersDoNothing) {
    Floor();
    auto& cc = Controller("Walker", {0, 0, 0});
    Step();
    cc.Move({0, -0.05f, 0});
    ASSERT_TRUE(cc.onGround());
    Vector3 before = cc.transform().position();
    EXPECT_EQ(cc.Move({0.0005f, 0, 0}), MoveContacts::None);
    EXPECT_EQ(cc.transform().position(), before);
    EXPECT_TRUE(cc.onGround());
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move({1, 0, 0}), MoveContacts::None);
    EXPECT_EQ(cc.transform().position(), before);
}

}  // namespace physics_test
