// Climbing in the test forest, played through the input axes: the squirrel runs at a trunk
// from the ground, turns onto it, climbs above 3 m and reaches the crown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "tests/forest/TestForestGame.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

constexpr float kRunUp = 3;  // metres from the trunk's axis where the run starts
constexpr int kClimbFrames = 6 * 60;

struct Climb {
    int frameAbove3m = -1;  // first frame the squirrel is 3 m above the trunk's foot
    int frameInCrown = -1;  // first frame its centre is inside the crown's volume
    bool onTrunk = false;   // the support probe reported a trunk
};

class ClimbTest : public forest_test::TestForestGame {
protected:
    void SetUp() override {
        StartInForest();
        if (HasFatalFailure()) return;
        player = Managers::Of(*game).playerManager.get();
        ASSERT_TRUE(player && player->playerMove);
        input = &game->GetSystem<engine::Input>().UseScriptedInput();
        engine::SceneObject* trees = game->Find("Trees");
        ASSERT_TRUE(trees);
        for (engine::Transform* tree : trees->transform().children()) this->trees.push_back(&tree->sceneObject());
        ASSERT_EQ(this->trees.size(), 16u);
    }
    float GroundAt(float x, float z) const {
        engine::SceneObject* terrain = game->Find("Terrain");
        const auto* collider = terrain->FindComponent<engine::TerrainCollider>();
        const Vector3 origin = terrain->transform().position();
        return origin.y + collider->HeightAt(x - origin.x, z - origin.z);
    }

    // Stands the squirrel on the ground kRunUp from the tree, facing its trunk along
    // `heading` (degrees about the world's up), lets it settle, then holds "Vertical".
    void StandBefore(engine::SceneObject& tree, float heading) {
        const Vector3 foot = tree.transform().position();
        const float rad = heading * engine::Scalar::Deg2Rad;
        const float x = foot.x - kRunUp * std::sin(rad);
        const float z = foot.z - kRunUp * std::cos(rad);
        // Fed and rested: a long session must not end a run in sleep or starvation.
        player->curHungry = player->maxHungry;
        player->curSleep = player->maxSleep;
        player->curHealth = player->maxHealth;
        input->SetAxis("Vertical", 0);
        player->playerMove->transform().SetPose({x, GroundAt(x, z) + 0.6f, z}, engine::Quat::Euler(0, heading, 0));
        Step(30);
    }
    Climb RunAt(engine::SceneObject& tree, float heading) {
        const Vector3 foot = tree.transform().position();
        engine::Transform& body = player->playerMove->transform();
        StandBefore(tree, heading);

        const auto* crown = tree.FindInChildren<engine::SphereCollider>();
        const float scale = tree.transform().scale().x;
        const Vector3 crownCentre = tree.transform().position() + crown->center() * scale;
        const float crownRadius = crown->radius() * scale;
        Climb climb;
        input->SetAxis("Vertical", 1);
        for (int frame = 0; frame < kClimbFrames && climb.frameInCrown < 0; ++frame) {
            Step(1);
            const Vector3 p = body.position();
            climb.onTrunk = climb.onTrunk || player->playerMove->treeClimbEnabled;
            const float fromAxis = std::hypot(p.x - foot.x, p.z - foot.z);
            if (climb.frameAbove3m < 0 && fromAxis < 1.5f && p.y - foot.y > 3) climb.frameAbove3m = frame;
            if (engine::Distance(p, crownCentre) < crownRadius) climb.frameInCrown = frame;
        }
        input->SetAxis("Vertical", 0);
        return climb;
    }
    // The heading from the tree towards where the squirrel starts in the forest, reversed:
    // the run the player makes from the start position.
    float HeadingFromStart(const engine::SceneObject& tree) const {
        const Vector3 to = tree.transform().position() - player->playerStartPos;
        return std::atan2(to.x, to.z) * engine::Scalar::Rad2Deg;
    }

    PlayerManager* player = nullptr;
    engine::ScriptedInput* input = nullptr;
    std::vector<engine::SceneObject*> trees;
};

void ExpectClimbed(const Climb& c, const std::string& what) {
    EXPECT_TRUE(c.onTrunk) << what;
    EXPECT_GE(c.frameAbove3m, 0) << what << ": never 3 m up the trunk";
    EXPECT_GE(c.frameInCrown, 0) << what << ": never in the crown";
    if (c.frameAbove3m >= 0 && c.frameInCrown >= 0) {
        EXPECT_LT(c.frameAbove3m, c.frameInCrown) << what << ": the crown is reached by climbing";
    }
}

TEST_F(ClimbTest, RunningAtEveryTrunkFromTheStartClimbsItToTheCrown) {
    for (engine::SceneObject* tree : trees) {
        const Vector3 foot = tree->transform().position();
        ExpectClimbed(RunAt(*tree, HeadingFromStart(*tree)),
                      "tree at " + std::to_string(foot.x) + ", " + std::to_string(foot.z));
    }
}

TEST_F(ClimbTest, ATrunkIsClimbedFromEverySide) {
    engine::SceneObject& tree = *trees[1];  // in open ground near the start
    for (float heading = 10; heading < 360; heading += 45)
        ExpectClimbed(RunAt(tree, heading), "heading " + std::to_string(heading));
}

TEST_F(ClimbTest, OnATrunkTheCameraStandsOutFromTheBarkWithTheSquirrelAndTheWayUpInView) {
    engine::SceneObject& tree = *trees[1];
    const Vector3 foot = tree.transform().position();
    StandBefore(tree, HeadingFromStart(tree));
    engine::Transform& body = player->playerMove->transform();
    input->SetAxis("Vertical", 1);
    for (int frame = 0; frame < kClimbFrames && body.position().y - foot.y < 3.5f; ++frame) Step(1);
    input->SetAxis("Vertical", 0);
    Step(90);  // clinging still while the camera settles
    ASSERT_TRUE(player->playerMove->treeClimbEnabled);

    const engine::Camera* camera = engine::Camera::main(*game);
    ASSERT_TRUE(camera);
    const Vector3 eye = camera->transform().position();
    const Vector3 centre = player->playerMove->CenterPosition();
    const float out = std::hypot(eye.x - foot.x, eye.z - foot.z);
    EXPECT_GT(out, 5) << "out from the trunk, not under the squirrel";
    EXPECT_GT(eye.y, centre.y - 2) << "no lower than a little below the squirrel";
    EXPECT_GT(engine::Distance(eye, centre), 5) << "the squirrel must not fill the screen";
    EXPECT_GT(camera->transform().forward().y, 0.2f) << "looking up the trunk";
    const Vector3 wayUp{foot.x, centre.y + 4, foot.z};
    for (const Vector3& p : {centre, wayUp}) {
        const Vector3 v = camera->ProjectToViewport(p);
        EXPECT_GT(v.z, 0);
        EXPECT_GT(v.x, 0.1f);
        EXPECT_LT(v.x, 0.9f);
        EXPECT_GT(v.y, 0.1f);
        EXPECT_LT(v.y, 0.9f);
    }
}

TEST_F(ClimbTest, ATrunkBetweenTheCameraAndTheSquirrelFadesAndComesBackWhenItNoLongerIs) {
    engine::SceneObject& tree = *trees[1];
    auto* trunk = tree.FindComponent<engine::Renderer>();
    ASSERT_TRUE(trunk);
    // The squirrel stands just in front of the trunk with its back to it, so the camera's
    // place behind it lies beyond the trunk.
    const Vector3 foot = tree.transform().position();
    const Vector3 start = player->playerStartPos;
    const float heading = std::atan2(start.x - foot.x, start.z - foot.z) * engine::Scalar::Rad2Deg;
    const float rad = heading * engine::Scalar::Deg2Rad;
    const float x = foot.x + 1.5f * std::sin(rad), z = foot.z + 1.5f * std::cos(rad);
    player->playerMove->transform().SetPose({x, GroundAt(x, z) + 0.6f, z}, engine::Quat::Euler(0, heading, 0));
    Step(120);
    const OrbitCamera* orbit = player->orbitCamera.get();
    ASSERT_TRUE(orbit);
    EXPECT_FLOAT_EQ(trunk->opacity, orbit->occluderOpacity);
    ASSERT_EQ(orbit->faded().size(), 1u) << "only the trunk in the way";
    EXPECT_EQ(orbit->faded()[0].get(), trunk);
    for (engine::SceneObject* other : trees) {
        if (other == &tree) continue;
        EXPECT_FLOAT_EQ(other->FindComponent<engine::Renderer>()->opacity, 1);
    }

    // Turned round, the trunk is ahead of the squirrel and out of the camera's way.
    player->playerMove->transform().SetPose({x, GroundAt(x, z) + 0.6f, z}, engine::Quat::Euler(0, heading + 180, 0));
    Step(120);
    EXPECT_FLOAT_EQ(trunk->opacity, 1);
    EXPECT_TRUE(orbit->faded().empty());
}

}  // namespace
