/*
 * Checks the render-side models inside a small test world: materials, cameras, particle systems
 * and linear fog. Two fixtures build a scene before each of their tests, one with two mesh views
 * naming the same material, the other with a tagged camera on a 1920 by 1080 screen. Most tests
 * change an object and read the result back at once, with no frame between; the particle test
 * steps the world because its outcome depends on time passing. The screen, the material library
 * and the fog settings are reached through the world, so each test has its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneAtmosphere.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MaterialTest : public ::testing::Test {
protected:
    // The library must hold "Crown" before a test asks a view for its material, as the views carry
    // no pointer to it. The handle that Add returns is kept so that tests can compare identity,
    // not just values.
    void SetUp() override {
        engine::Material crown("Crown");
        crown.SetNumber("_Cutout", 1);
        crown.mainTexture = "leaves";
        shared = w->GetSystem<engine::MaterialLibrary>().Add(crown);
        a = &MakeCrown("CrownA");
        b = &MakeCrown("CrownB");
    }
    // Sets nothing but the name, so whatever material the view reports was found through the
    // library.
    engine::MeshView& MakeCrown(const char* name) {
        auto& r = w->CreateObject(name).Attach<engine::MeshView>();
        r.materialName = "Crown";
        return r;
    }

    test::TestWorld w;
    std::shared_ptr<engine::Material> shared;
    engine::MeshView* a = nullptr;
    engine::MeshView* b = nullptr;
};

TEST_F(MaterialTest, RenderersNamingAMaterialShareIt) {
    EXPECT_EQ(a->commonMaterial(), shared);
    EXPECT_EQ(b->commonMaterial(), shared);
    EXPECT_FALSE(a->hasMaterialInstance());
}

TEST_F(MaterialTest, InstanceIsCreatedOnFirstWriteOnlyAndLeavesTheSharedOneAlone) {
    // The first call to material() makes the view's own copy, and later calls return that same
    // object. From then on commonMaterial() gives the copy too, so the two accessors never
    // disagree. Texture and numbers start as they were in the shared material.
    engine::Material& instance = a->material();
    instance.SetNumber("_Cutout", 0.4f);
    instance.mainTextureTiling = {0.5f, 0.5f};
    EXPECT_EQ(&a->material(), &instance);
    EXPECT_TRUE(a->hasMaterialInstance());
    EXPECT_EQ(a->commonMaterial().get(), &instance);
    EXPECT_EQ(instance.mainTexture, "leaves");

    // The writes above went to the copy: the shared cutout is still 1 and its tiling (1, 1), and
    // the second view has not left the shared material.
    EXPECT_FLOAT_EQ(shared->GetNumber("_Cutout"), 1.0f);
    EXPECT_EQ(shared->mainTextureTiling, Vector2(1, 1));
    EXPECT_EQ(b->commonMaterial(), shared);
    EXPECT_FALSE(b->hasMaterialInstance());
}

TEST_F(MaterialTest, PuttingTheSharedMaterialBackDropsTheInstance) {
    a->material().SetNumber("_Cutout", 0.3f);
    // Setting a shared material discards the copy along with its 0.3 cutout, so the value read
    // next is the shared 1.
    a->SetCommonMaterial(shared);
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_FLOAT_EQ(a->commonMaterial()->GetNumber("_Cutout"), 1.0f);
    EXPECT_NE(&a->material(), shared.get());  // a fresh instance again
}

// "_MainTex" is another way to reach mainTexture, while other names are kept apart from it. A
// missing name reads as an empty string or 0, so HasFloat is what tells an absent number from a
// stored 0.
TEST(MaterialProperties, NamedTexturesAndFloats) {
    engine::Material m("Body");
    m.SetTexture("_DecalTex", "frost2");
    m.SetTexture("_MainTex", "fur");
    EXPECT_EQ(m.GetTexture("_DecalTex"), "frost2");
    EXPECT_EQ(m.mainTexture, "fur");
    EXPECT_EQ(m.GetTexture("_Missing"), "");
    EXPECT_FLOAT_EQ(m.GetNumber("_Missing"), 0.0f);
    EXPECT_FALSE(m.HasFloat("_Missing"));
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        w->GetSystem<engine::Screen>().SetResolution(1920, 1080);
        engine::SceneObject& o = w->CreateObject("Main Camera");
        o.SetTag("MainCamera");
        camera = &o.Attach<engine::Camera>();
        camera->fieldOfView = 90;  // tan(45) = 1 keeps the expected numbers simple
    }

    test::TestWorld w;
    engine::Camera* camera = nullptr;
};

// The result is in pixels, with the signed distance ahead of the camera in z. At depth 10 the view
// reaches 10 up and 10 * aspect sideways, so the point (5 * aspect, 5) lies halfway to the edges:
// 960 + 480 = 1440 and 540 + 270 = 810. Points outside the screen are not clamped. Behind the
// camera the division by a negative depth flips the side, giving 960 - 480 = 480, and z stays
// negative so callers can reject such points.
TEST_F(CameraTest, ProjectToScreen) {
    const float aspect = 1920.0f / 1080.0f;
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {"ahead on the axis", {0, 0, 10}, {960, 540, 10}},
        {"ahead, up and right", {5 * aspect, 5, 10}, {1440, 810, 10}},
        {"off-screen to the right", {20 * aspect, 0, 10}, {2880, 540, 10}},
        {"behind, mirrored", {5 * aspect, 0, -10}, {480, 540, -10}},
    };
    for (const Case& c : cases) {
        Vector3 s = camera->ProjectToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.what;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
    }
}

TEST_F(CameraTest, FollowsTheCameraPoseAndTheResolution) {
    camera->transform().SetPosition({10, 0, 0});
    camera->transform().SetRotation(engine::Quat::Euler(0, 90, 0));  // looks along +X
    Vector3 ahead = camera->ProjectToScreen({20, 0, 0});
    EXPECT_NEAR(ahead.x, 960, 1e-2f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_LT(camera->ProjectToScreen({0, 0, 0}).z, 0);

    // The resolution is read at the time of the call, so the centre moves to 400 without a frame
    // or any change to the camera.
    w->GetSystem<engine::Screen>().SetResolution(800, 600);
    EXPECT_NEAR(camera->ProjectToScreen({20, 0, 0}).x, 400, 1e-2f);
}

// Projecting many points with one projection taken once a frame: each point lands exactly where
// ProjectToScreen put it at that moment, however the camera moves afterwards.
TEST_F(CameraTest, AProjectionTakenOnceKeepsThatMoment) {
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetRotation(engine::Quat::Euler(20, 30, 0));
    camera->aspectOverride = 1.25f;
    // The third point is the camera's own position, where the depth is zero.
    const Vector3 points[] = {{4, 1, 15}, {-30, 8, 2}, {1, 2, 3}, {0, 0, -40}, {1e4f, -1e4f, 5}};
    std::vector<Vector3> expected;
    for (const Vector3& p : points) expected.push_back(camera->ProjectToScreen(p));
    // Must be taken before the pose, field of view and resolution change below, as it keeps the
    // values of this moment.
    const engine::Camera::ScreenProjection project = camera->ProjectionToScreen();
    camera->transform().SetPosition({50, 0, 0});
    camera->fieldOfView = 30;
    w->GetSystem<engine::Screen>().SetResolution(640, 480);
    for (std::size_t i = 0; i < std::size(points); ++i) {
        const Vector3 got = project(points[i]);
        // Comparing bytes demands the very same floats, not close ones, and lets even a NaN match
        // itself.
        EXPECT_EQ(std::memcmp(&got, &expected[i], sizeof got), 0) << i;
        EXPECT_NE(camera->ProjectToScreen(points[i]), expected[i]) << i << ": the camera moved";
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheProjectedPoint) {
    camera->transform().SetPosition({1, 2, 3});
    camera->transform().SetRotation(engine::Quat::Euler(20, 30, 0));
    Vector3 target{4, 1, 15};
    // The z of the projected point has to be kept: the ray needs just x and y, but going back to
    // the world point needs the depth as well.
    Vector3 s = camera->ProjectToScreen(target);
    engine::ViewRay ray = camera->RayThroughScreen({s.x, s.y});
    Vector3 toTarget = engine::Normalized(target - ray.origin);
    EXPECT_NEAR(glm::dot(toTarget, ray.direction), 1.0f, 1e-4f);
    Vector3 back = camera->UnprojectFromScreen(s);
    EXPECT_NEAR(engine::Distance(back, target), 0.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::main(w.world()), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(w.world()), nullptr);
}

// The main camera is looked up from a kept list; each change that decides it must show at
// once, with no frame between.
TEST_F(CameraTest, MainFollowsEveryChangeInHierarchyOrder) {
    engine::World& world = w.world();
    auto tagged = [&](engine::SceneObject& o) -> engine::Camera& {
        o.SetTag("MainCamera");
        return o.Attach<engine::Camera>();
    };
    ASSERT_EQ(engine::Camera::main(world), camera);
    engine::SceneObject& holder = w->CreateObject("Holder");
    engine::Camera& nested = tagged(w->CreateObject("Nested"));
    // Moves the second camera below Holder, which was created after the main camera, so it comes
    // later in the hierarchy walk.
    nested.transform().Reparent(&holder.transform());
    EXPECT_EQ(engine::Camera::main(world), camera);  // the earlier root comes first

    camera->sceneObject().SetTag("Untagged");
    EXPECT_EQ(engine::Camera::main(world), &nested);
    // Switching off the parent is enough to rule out the nested camera, though its own tag and
    // enabled state are untouched.
    holder.Activate(false);
    EXPECT_EQ(engine::Camera::main(world), nullptr);
    holder.Activate(true);
    EXPECT_EQ(engine::Camera::main(world), &nested);

    engine::SceneObject& staged = world.CreateStaged("Loaded");
    engine::Camera& loaded = tagged(staged);
    world.Destroy(holder);                            // pending until the frame's end, already out of the walk
    EXPECT_EQ(engine::Camera::main(world), nullptr);  // staged objects are not in the world yet
    world.ActivateStaged(staged);
    EXPECT_EQ(engine::Camera::main(world), &loaded);
    // This destroys the camera component, not its object, and the lookup must drop it at once as
    // well.
    world.Destroy(loaded);
    EXPECT_EQ(engine::Camera::main(world), nullptr);
}

TEST(ParticleSystemModel, PlaysUntilStoppedOrItsDurationEnds) {
    test::TestWorld w;
    auto& once = w->CreateObject("Level").Attach<engine::ParticleSystem>();
    auto& looping = w->CreateObject("Snow").Attach<engine::ParticleSystem>();
    once.duration = 0.5f;
    looping.loop = true;
    once.Play();
    looping.Play();
    // At sixty steps a second, 20 steps are 0.33 s, short of the 0.5 s duration, and the 15 after
    // them bring the total to 0.58 s. The looping system has no such end and plays until Stop.
    w.Step(20);
    EXPECT_TRUE(once.isPlaying());
    w.Step(15);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looping.isPlaying());
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
}

TEST(RenderSettingsModel, LinearFog) {
    test::TestWorld w;
    auto& rs = w->GetSystem<engine::SceneAtmosphere>();
    EXPECT_FLOAT_EQ(rs.FogAmount(100), 0.0f);
    rs.fog = true;
    rs.fogStartDistance = 40;
    rs.fogEndDistance = 71.3f;
    EXPECT_FLOAT_EQ(rs.FogAmount(20), 0.0f);
    // Fog rises in a straight line from start to end: (55.65 - 40) / (71.3 - 40) = 15.65 / 31.3 =
    // 0.5. Nearer than the start it is held at 0, beyond the end at 1.
    EXPECT_NEAR(rs.FogAmount(55.65f), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(rs.FogAmount(80), 1.0f);
}

}  // namespace
