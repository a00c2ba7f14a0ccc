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
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRunUp = 3;  // metres from the trunk's axis where the run starts
constexpr int kClimbFrames = 6 * 60;

struct Climb {
    int frameAbove3m = -1;  // first frame the squirrel is 3 m above the trunk's foot
    int frameInCrown = -1;  // first frame its centre is inside the crown's volume
    bool onTrunk = false;   // the support probe reported a trunk
};

class ClimbTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), dir.path() + "/files"});
        StartGame(*game);
        game->Step(kFrame);
        game->scenes().LoadInBackground("TestForest");
        for (int i = 0; i < 600 && !InForest(); ++i) game->Step(kFrame);
        ASSERT_TRUE(InForest());
        player = Managers::Of(*game).playerManager.get();
        ASSERT_TRUE(player && player->playerMove);
        input = &game->GetSystem<engine::Input>().UseScriptedInput();
        engine::SceneObject* trees = game->Find("Trees");
        ASSERT_TRUE(trees);
        for (engine::Transform* tree : trees->transform().children()) this->trees.push_back(&tree->sceneObject());
        ASSERT_EQ(this->trees.size(), 16u);
    }
    void TearDown() override { game.reset(); }
    bool InForest() const {
        return Managers::Of(*game).windowManager && Managers::Of(*game).windowManager->levelName == "TestForest" &&
               !game->scenes().loading();
    }
    float GroundAt(float x, float z) const {
        engine::SceneObject* terrain = game->Find("Terrain");
        const auto* collider = terrain->FindComponent<engine::TerrainCollider>();
        const Vector3 origin = terrain->transform().position();
        return origin.y + collider->HeightAt(x - origin.x, z - origin.z);
    }

    // Stands the squirrel on the ground kRunUp from the tree, facing its trunk along
    // `heading` (degrees about the world's up), lets it settle, then holds "Vertical".
    Climb RunAt(engine::SceneObject& tree, float heading) {
        const Vector3 foot = tree.transform().position();
        const float rad = heading * engine::Scalar::Deg2Rad;
        const float x = foot.x - kRunUp * std::sin(rad);
        const float z = foot.z - kRunUp * std::cos(rad);
        engine::Transform& body = player->playerMove->transform();
        // Fed and rested: a long session must not end a run in sleep or starvation.
        player->curHungry = player->maxHungry;
        player->curSleep = player->maxSleep;
        player->curHealth = player->maxHealth;
        input->SetAxis("Vertical", 0);
        body.SetPose({x, GroundAt(x, z) + 0.6f, z}, engine::Quat::Euler(0, heading, 0));
        Step(30);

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
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) game->Step(kFrame);
    }

    test::TempDir dir;
    std::unique_ptr<engine::World> game;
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

}  // namespace
