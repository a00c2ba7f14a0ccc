// Inside a hollow of the test forest: the camera keeps within the room's walls and shows the
// squirrel; the nest's shape follows its durability.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshView.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "tests/forest/TestForestGame.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// Puts the squirrel inside a hollow and checks the camera and the nest there. SetUp loads the
// forest through the base fixture and requires exactly two homes, which makes indices 0 and 1
// valid everywhere below. The camera test enters a home through EnterHome and follows the camera
// frame by frame, while the nest test stays outside, sets the durability by hand and calls
// HouseStateUpdate to apply it.
class HollowRoomTest : public forest_test::TestForestGame {
protected:
    void SetUp() override {
        StartInForest();
        // A failed ASSERT inside StartInForest leaves only that function, so without this return
        // the lines below would use a game that has not reached the forest.
        if (HasFatalFailure()) return;
        player = Managers::Of(*game).playerManager.get();
        ASSERT_TRUE(player && player->playerScript && player->orbitCamera);
        ASSERT_EQ(player->houses.size(), 2u);
    }
    void EnterHome(House& home) {
        // The home is set first because the button call names none and has to find it through the
        // player.
        player->house = &home;
        player->playerScript->EnterHouseButton();
    }
    // The interior holding the home's inside point: its origin lies on the floor, on the
    // room's axis.
    static Vector3 RoomOf(const House& home) { return home.houseEnter->transform().parent()->position(); }

    PlayerManager* player = nullptr;
};

// A class of its own, so that only the camera test runs once per home and the nest test runs once.
class HollowRoomCamera : public HollowRoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(HollowRoomCamera, InsideAHomeTheCameraStaysWithinTheRoomAndShowsTheSquirrel) {
    {
        House& home = *player->houses[static_cast<std::size_t>(GetParam())];
        EnterHome(home);
        const OrbitCamera& orbit = *player->orbitCamera;
        const Vector3 room = RoomOf(home);
        const engine::Camera* camera = engine::Camera::main(*game);
        ASSERT_TRUE(camera);
        // At once on entering, and while it settles and the squirrel turns round.
        for (int frame = 0; frame < 120; ++frame) {
            // Read before the frame's Step, so frame 0 checks the view right after entering,
            // before any settling.
            const Vector3 eye = camera->transform().position();
            // Horizontal distance from the room's axis; the 1e-3 only absorbs rounding.
            ASSERT_LE(std::hypot(eye.x - room.x, eye.z - room.z), orbit.roomRadius + 1e-3f) << "frame " << frame;
            ASSERT_LE(eye.y, room.y + orbit.roomHeight + 1e-3f) << "frame " << frame;
            ASSERT_GT(eye.y, room.y) << "frame " << frame;
            if (frame == 60) {
                engine::Transform& body = player->playerMove->transform();
                // Turns the squirrel half round about the world's up axis midway, leaving 60
                // frames for the camera to follow.
                body.SetRotation(engine::Quat::Euler(0, 180, 0) * body.rotation());
            }
            Step(1);
        }
        const Vector3 centre = player->playerMove->CenterPosition();
        const Vector3 v = camera->ProjectToViewport(centre);
        EXPECT_GT(v.z, 1.5f) << "not against the fur";
        EXPECT_GT(v.x, 0.2f);
        EXPECT_LT(v.x, 0.8f);
        EXPECT_GT(v.y, 0.1f);
        EXPECT_LT(v.y, 0.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, HollowRoomCamera, ::testing::Values(0, 1));

TEST_F(HollowRoomTest, TheNestSinksAndThinsAsItWearsAndFillsOutWhenMended) {
    House& home = *player->houses[0];
    ASSERT_TRUE(home.nest());
    const engine::Transform& nest = home.nest()->transform();
    // A copy, taken before the updates below. nest is a reference and shows the scale as it
    // changes.
    const Vector3 content = nest.scale();
    home.haveNest = true;
    struct Case {
        int durability;
        float spread, height;  // shares of the content's scale
    };
    // The spread runs from 0.7 to 1 and the height from 0.45 to 1 in step with durability: at 20
    // they are 0.7 + 0.3 * 0.2 = 0.76 and 0.45 + 0.55 * 0.2 = 0.56. Going from 0 back up to 60
    // fails if the scale is worked out from the last one instead of the content's.
    for (const Case& c : {Case{100, 1, 1}, Case{20, 0.76f, 0.56f}, Case{0, 0.7f, 0.45f}, Case{60, 0.88f, 0.78f}}) {
        home.nestDurability = c.durability;
        home.HouseStateUpdate();
        EXPECT_TRUE(home.nest()->enabled()) << c.durability;
        EXPECT_NEAR(nest.scale().x, content.x * c.spread, 1e-4f) << c.durability;
        EXPECT_NEAR(nest.scale().z, content.z * c.spread, 1e-4f) << c.durability;
        EXPECT_NEAR(nest.scale().y, content.y * c.height, 1e-4f) << c.durability;
    }
}

}  // namespace
