/*
 * Places a squirrel, walls and tree crowns in a small physics scene and checks how the cameras
 * react. The orbit camera tests run fixed steps and compare the camera's position with the point
 * where it should come to rest, or read the cut-out value of each crown ahead of it. The
 * LerpCamera tests start and stop a flight between two points and measure its path and length. The
 * last test checks which component types can be created by name.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshView.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiGroup.h"
#include "game/interface/WindowManager.h"
#include "game/player/LerpCamera.h"
#include "game/player/OrbitCamera.h"
#include "game/world/SeasonManager.h"
#include "tests/locomotion/LocomotionScene.h"

namespace locomotion_test {
namespace {

// Offers two separate set-ups: a camera that follows a target behind the squirrel, for the
// clipping tests, and a camera without a target, for the crowns.
class CameraScene : public LocomotionScene {
protected:
    // A squirrel without a controller, standing still with its centre at (0, 1, 0), and
    // the orbit camera's target 6 units behind it, facing it.
    OrbitCamera& FollowingCamera() {
        SceneObject& squirrel = world().CreateObject("Squirrel");
        squirrel.transform().SetPosition({0, 1, 0});
        player->playerMove = &squirrel.Attach<PlayerMove>();
        target = &world().CreateObject("CameraTarget");
        target->transform().SetPosition({0, 1, -6});
        SceneObject& cam = world().CreateObject("Main Camera");
        // The camera starts exactly on its target, so with nothing in the way it stays at z = -6
        // and any movement comes from an obstacle.
        cam.transform().SetPosition({0, 1, -6});
        auto& orbit = cam.Attach<OrbitCamera>();
        orbit.target = target;
        return orbit;
    }
    // A box on the crown layer whose view uses the material named "crown". CrownMaterial has to
    // run first to put that material in the library.
    engine::MeshView& Crown(const std::string& name, const Vector3& position, const Vector3& size) {
        SceneObject& o = Box(name, position, size, kCrowns);
        auto& r = o.Attach<engine::MeshView>();
        r.materialName = "crown";
        return r;
    }
    void CrownMaterial() {
        engine::Material m("crown");
        // 1 is the starting value shared by the crowns. A crown that becomes see-through gets a
        // lower number in a material instance of its own.
        m.SetNumber("_Cutout", 1);
        shared = world().GetSystem<engine::MaterialLibrary>().Add(m);
    }
    OrbitCamera& CrownCamera() {
        SceneObject& cam = world().CreateObject("Main Camera");
        auto& orbit = cam.Attach<OrbitCamera>();
        // Must match the name given in CrownMaterial and Crown, as it tells the camera which
        // material counts as a tree's.
        orbit.treeMaterial = "crown";
        return orbit;
    }

    SceneObject* target = nullptr;
    std::shared_ptr<engine::Material> shared;
};

// One wall layer, and whether a wall on it should pull the camera forward.
struct ClipCase {
    const char* name;
    int wallLayer;
    bool clips;
};

class CameraClipping : public CameraScene, public ::testing::WithParamInterface<ClipCase> {};

// Runs the same wall through each layer. Trunks and ground stop the camera, while crowns and other
// layers leave it on its target.
TEST_P(CameraClipping, PullsInFrontOfTrunksAndGroundOnly) {
    OrbitCamera& orbit = FollowingCamera();
    // A wall between the squirrel and the target: its squirrel-side face is at z = -2.75.
    Box("Wall", {0, 1, -3}, {4, 4, 0.5f}, GetParam().wallLayer);
    FixedStep();
    // After a single step the camera has moved from -6 to -6 + 0.3 * 3.25 + 0.3 = -4.725, so it
    // glides forward and does not jump.
    const float firstZ = orbit.transform().position().z;
    FixedStep(100);
    const float settledZ = orbit.transform().position().z;

    if (GetParam().clips) {
        // 30 % of the way to the hit point plus 0.3 along the target's forward (+Z).
        EXPECT_NEAR(firstZ, -6 + 0.3f * (-2.75f + 6) + 0.3f, 1e-3f);
        // The rest point follows from the step itself. At one unit in front of the face, 30 % of
        // the way back is -0.3, which the added 0.3 cancels, so the camera stays at -1.75.
        EXPECT_NEAR(settledZ, -2.75f + 1, 1e-3f) << "settles one unit in front of the wall";
    } else {
        EXPECT_NEAR(settledZ, -6, 1e-3f);
    }
    EXPECT_NEAR(orbit.transform().position().y, 1, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraClipping,
                         ::testing::Values(ClipCase{"Trunk", kTrunks, true}, ClipCase{"Ground", kGround, true},
                                           ClipCase{"Crown", kCrowns, false}, ClipCase{"OtherLayer", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraScene, ATrunkRightBehindTheSquirrelFadesInsteadOfPullingTheCameraOntoItsFur) {
    OrbitCamera& orbit = FollowingCamera();
    // The trunk's squirrel-side face is 1.25 from the squirrel's centre: nearer than nearTrunk.
    SceneObject& trunk = Box("Trunk", {0, 1, -1.5f}, {2, 4, 0.5f}, kTrunks);
    auto& bark = trunk.Attach<engine::MeshView>();
    bark.mesh = "TreeTrunk";
    FixedStep(100);
    // The camera keeps its place at the target and the trunk is faded instead. Pulled in front of
    // this face, it would end 0.25 from the squirrel's centre.
    EXPECT_NEAR(orbit.transform().position().z, -6, 1e-3f);
    EXPECT_FLOAT_EQ(bark.opacity, orbit.occluderOpacity);
    // Ground that near still stops the camera: it must never look from under the terrain.
    trunk.SetLayer(kGround);
    FixedStep(100);
    EXPECT_NEAR(orbit.transform().position().z, -1.25f + 1, 1e-3f);
}

TEST_F(CameraScene, AWallBehindMoreNearTrunksThanOneQueryHoldsStillStopsTheCamera) {
    OrbitCamera& orbit = FollowingCamera();
    // Twenty thin slabs of bark nearer than nearTrunk, each its own collider, none blocking.
    for (int i = 0; i < 20; ++i) {
        // The slabs lie from z = -0.2 to -2.1, all between the squirrel and the wall. If they used
        // up the room for hits in one query, the wall behind them would go unseen.
        Box("Bark" + std::to_string(i), {0, 1, -0.2f - 0.1f * static_cast<float>(i)}, {4, 4, 0.02f}, kTrunks);
    }
    Box("Wall", {0, 1, -3}, {4, 4, 0.5f}, kTrunks);
    FixedStep(100);
    // The same rest point as with the wall alone, so the slabs neither hide it nor stop the camera
    // themselves.
    EXPECT_NEAR(orbit.transform().position().z, -2.75f + 1, 1e-3f);
}

TEST_F(CameraScene, CameraEasesTowardsTheTargetAndItsRotation) {
    OrbitCamera& orbit = FollowingCamera();
    target->transform().SetPose({3, 1, -6}, engine::Quat::Euler(0, 30, 0));
    FixedStep();
    // 30 % of the 3 units to the target are covered in one step, which gives 0.9.
    EXPECT_NEAR(orbit.transform().position().x, 0.9f, 1e-3f);
    FixedStep(100);
    EXPECT_LT(engine::Distance(orbit.transform().position(), {3, 1, -6}), 1e-3f);
    EXPECT_LT(engine::Quat::Angle(orbit.transform().rotation(), target->transform().rotation()), 0.1f);
}

// The cut-out is 1 minus the distance over 60, held between 0.3 and 0.4, so farther crowns get the
// lower number.
TEST_F(CameraScene, CrownsAheadBecomeSeeThroughByDistanceAndComeBackWhenPassed) {
    CrownMaterial();
    // Front faces 15, 39 and 50 units ahead of the camera at the origin, looking along +Z.
    auto& near = Crown("Near", {0, 0, 16}, {4, 4, 2});
    auto& middle = Crown("Middle", {0, 0, 40}, {4, 4, 2});
    auto& far = Crown("Far", {0, 0, 51}, {4, 4, 2});
    // Covers x from 8 to 12, well off the line of sight, so it must keep the shared material.
    auto& beside = Crown("Beside", {10, 0, 20}, {4, 4, 2});
    OrbitCamera& orbit = CrownCamera();
    FixedStep();

    EXPECT_FLOAT_EQ(near.material().GetNumber("_Cutout"), 0.4f);     // 0.75 clamped
    EXPECT_FLOAT_EQ(middle.material().GetNumber("_Cutout"), 0.35f);  // 1 - 39/60
    EXPECT_FLOAT_EQ(far.material().GetNumber("_Cutout"), 0.3f);      // 0.17 clamped
    EXPECT_FALSE(beside.hasMaterialInstance());
    EXPECT_EQ(orbit.lastHitted().size(), 3u);

    // Past the near crown and inside the middle one.
    orbit.transform().SetPosition({0, 0, 40});
    tw_.StepSeconds(1.05);
    // A crown left behind gives up its own material and returns to the very object it shares with
    // the others, so no changed copy stays on it.
    EXPECT_FALSE(near.hasMaterialInstance());
    EXPECT_EQ(near.commonMaterial(), shared);
    EXPECT_FLOAT_EQ(middle.material().GetNumber("_Cutout"), 0.4f) << "found from the far point";
    EXPECT_FLOAT_EQ(far.material().GetNumber("_Cutout"), 0.4f);  // 1 - 10/60 clamped
    EXPECT_EQ(orbit.lastHitted().size(), 2u);
}

// Uses the same crown and camera place as the near crown in the test above, where it dropped to
// 0.4. Only the season differs.
TEST_F(CameraScene, NoCrownIsSeeThroughInWinter) {
    auto& seasons = world().CreateObject("SeasonManager").Attach<SeasonManager>();
    seasons.curSeason = SeasonManager::Season::WINTER;
    Managers::Of(world()).seasonManager = &seasons;
    CrownMaterial();
    auto& crown = Crown("Near", {0, 0, 16}, {4, 4, 2});
    CrownCamera();
    tw_.StepSeconds(2.1);
    EXPECT_FALSE(crown.hasMaterialInstance());
    EXPECT_FLOAT_EQ(crown.commonMaterial()->GetNumber("_Cutout"), 1);
}

// Play is a switch. The first call hides the interface through the canvas group and changes to the
// flight camera, and the second undoes both.
TEST_F(LocomotionScene, LerpCameraFlightHidesTheInterfaceAndPlayTwiceGivesItBack) {
    auto& windows = world().CreateObject("WindowManager").Attach<WindowManager>();
    Managers::Of(world()).windowManager = &windows;
    SceneObject& canvas = world().CreateObject("Canvas");
    auto& group = canvas.Attach<engine::UiGroup>();
    windows.canvas = &canvas;
    auto& playerCamera = world().CreateObject("Main Camera").Attach<engine::Camera>();
    SceneObject& flyer = world().CreateObject("FlightCamera");
    auto& flightCamera = flyer.Attach<engine::Camera>();
    auto& lerp = flyer.Attach<LerpCamera>();
    SceneObject& a = world().CreateObject("A");
    SceneObject& b = world().CreateObject("B");
    b.transform().SetPosition({30, 0, 0});
    SceneObject& look = world().CreateObject("Look");
    look.transform().SetPosition({15, 0, 20});
    lerp.startPos = &a;
    lerp.endPos = &b;
    lerp.lookAtObj = &look;
    tw_.Step();

    lerp.Play();
    EXPECT_TRUE(lerp.isActive);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_TRUE(flightCamera.enabled());
    EXPECT_FALSE(playerCamera.enabled());
    tw_.StepSeconds(1);
    EXPECT_GT(lerp.curLerp, 0);
    EXPECT_LT(lerp.curLerp, 1);
    // The position is a straight blend from A to B, so x is 30 times the progress at whatever
    // moment it is read.
    EXPECT_NEAR(flyer.transform().position().x, 30 * lerp.curLerp, 1e-3f);
    // A positive product only says that the object to look at is somewhere in front of the camera,
    // not that the camera is aimed exactly at it.
    EXPECT_GT(glm::dot(flyer.transform().forward(), look.transform().position() - flyer.transform().position()), 0);
    // Far longer than the flight takes, so this also shows that the progress stays at 1 and does
    // not run past it.
    tw_.StepSeconds(10);
    EXPECT_FLOAT_EQ(lerp.curLerp, 1) << "the flight stops at its end";
    EXPECT_LT(engine::Distance(flyer.transform().position(), b.transform().position()), 1e-4f);

    // Reaching the end does not hand the view back. The flight still counts as active, which is
    // why this call ends it and does not start a new one.
    lerp.Play();
    EXPECT_FALSE(lerp.isActive);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_FALSE(flightCamera.enabled());
    EXPECT_TRUE(playerCamera.enabled());
}

TEST_F(LocomotionScene, LerpCameraFlightTakesItsIntervalAtSixtyFrames) {
    SceneObject& flyer = world().CreateObject("FlightCamera");
    auto& lerp = flyer.Attach<LerpCamera>();
    // The bounds below rest on these two defaults: 3 s at 30 steps a second make 90 steps.
    ASSERT_FLOAT_EQ(lerp.lerpInterval, 3);
    ASSERT_FLOAT_EQ(lerp.framesPerSec, 30);
    SceneObject& a = world().CreateObject("A");
    SceneObject& b = world().CreateObject("B");
    b.transform().SetPosition({30, 0, 0});
    lerp.startPos = &a;
    lerp.endPos = &b;
    tw_.Step();

    lerp.Play();
    int frames = 0;
    std::vector<float> steps;
    // The limit of 600 frames, ten seconds, ends the loop if the flight never arrives.
    while (lerp.curLerp < 1 && frames < 600) {
        const float before = lerp.curLerp;
        tw_.Step();
        ++frames;
        // Frames in which the progress does not change are left out, so this holds the steps of
        // the flight and not the frames.
        if (lerp.curLerp != before) steps.push_back(lerp.curLerp);
    }
    // Steps every 1/30 s, which is two frames at 60 fps, reach the end after 3 s.
    const double seconds = frames / 60.0;
    // A flight of exactly 3 s is 180 frames. The bounds allow 178 to 181, for a flight that starts
    // or ends between two steps.
    EXPECT_GE(seconds, 3.0 - 2.0 / 60) << frames << " frames";
    EXPECT_LE(seconds, 3.0 + 1.0 / 60) << frames << " frames";
    EXPECT_GE(steps.size(), 88u);
    EXPECT_LE(steps.size(), 90u);
}

// Each cast proves that the name creates the right type and not merely some component.
// PlayerScript is not among the types this function registers.
TEST(PlayerComponents, RegistersTheLocomotionAndCameraTypesByName) {
    engine::ComponentRegistry registry;
    RegisterPlayerComponents(registry);
    EXPECT_NE(dynamic_cast<PlayerMove*>(registry.Create("PlayerMove").get()), nullptr);
    EXPECT_NE(dynamic_cast<RotationCorrector*>(registry.Create("RotationCorrector").get()), nullptr);
    EXPECT_NE(dynamic_cast<OrbitCamera*>(registry.Create("OrbitCamera").get()), nullptr);
    EXPECT_NE(dynamic_cast<LerpCamera*>(registry.Create("LerpCamera").get()), nullptr);
    EXPECT_FALSE(registry.Has("PlayerScript"));
}

}  // namespace
}  // namespace locomotion_test
