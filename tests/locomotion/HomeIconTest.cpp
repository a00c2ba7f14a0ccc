// The HUD's home icon, kept by the orbit camera: shown while the squirrel faces its home,
// placed at the home's screen position and held on the screen's edge.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/OrbitCamera.h"
#include "game/player/House.h"
#include "tests/locomotion/LocomotionScene.h"

namespace locomotion_test {
namespace {

class HomeIconTest : public LocomotionScene {
protected:
    void SetUp() override {
        world().GetSystem<engine::Screen>().SetResolution(800, 600);
        auto& windows = world().CreateObject("WindowManager").Attach<WindowManager>();
        Managers::Of(world()).windowManager = &windows;
        hud = &world().CreateObject("WindowGame");
        windows.windowGame = &hud->Attach<WindowGame>();

        SceneObject& squirrel = world().CreateObject("Squirrel");
        player->playerMove = &squirrel.Attach<PlayerMove>();
        home = &world().CreateObject("Home");
        home->transform().SetPosition({0, 0, 20});
        player->house = &home->Attach<House>();

        SceneObject& cam = world().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -5});
        cam.Attach<engine::Camera>();
        orbit = &cam.Attach<OrbitCamera>();
        icon = &world().CreateObject("HomeIcon");
        orbit->homeImage = icon;
    }
    void Frame() { tw_.Step(1); }
    engine::Transform& SquirrelBody() { return player->playerMove->transform(); }

    SceneObject* hud = nullptr;
    SceneObject* home = nullptr;
    SceneObject* icon = nullptr;
    OrbitCamera* orbit = nullptr;
};

TEST_F(HomeIconTest, ShownWhileFacingTheHomeAndHiddenWhenTurnedAwayInsideOrWithoutTheHud) {
    Frame();
    ASSERT_TRUE(icon->activeFlag());
    // Straight ahead of the camera: the middle of the screen.
    EXPECT_NEAR(icon->transform().position().x, 400, 1);
    EXPECT_NEAR(icon->transform().position().y, 300, 1);
    EXPECT_FLOAT_EQ(icon->transform().position().z, 0);

    SquirrelBody().SetRotation(engine::Quat::Euler(0, 180, 0));  // back to the home
    Frame();
    EXPECT_FALSE(icon->activeFlag());

    SquirrelBody().SetRotation(engine::Quat::identity);
    player->insideHouse = true;
    Frame();
    EXPECT_FALSE(icon->activeFlag());

    player->insideHouse = false;
    hud->Activate(false);
    Frame();
    EXPECT_FALSE(icon->activeFlag());
}

TEST_F(HomeIconTest, AHomeAheadButOffScreenSticksToTheEdge) {
    // Ahead of the squirrel (under 90 degrees) but far to the right of the camera's view.
    home->transform().SetPosition({200, 0, 20});
    Frame();
    ASSERT_TRUE(icon->activeFlag());
    EXPECT_FLOAT_EQ(icon->transform().position().x, 800);
    EXPECT_GE(icon->transform().position().y, 0);
    EXPECT_LE(icon->transform().position().y, 600);
}

}  // namespace
}  // namespace locomotion_test
