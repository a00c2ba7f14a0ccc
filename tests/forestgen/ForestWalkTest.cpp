// The squirrel in the generated summer forest, steered through the real input model: it
// reaches every home's entrance and goes in, and it climbs trunks of every species.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>

#include "tests/support/ForestPlayer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CylinderCollider.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "tests/forestgen/GeneratedForest.h"

namespace forestgen_test {
namespace {

constexpr float kStandHeight = 0.55f;  // the capsule's centre above the ground it stands on

class ForestWalkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { forest = new GeneratedForest("Main"); }
    static void TearDownTestSuite() {
        delete forest;
        forest = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(forest->loaded());
        input = &forest->world().GetSystem<engine::Input>().UseScriptedInput();
        input->SetAxis("Vertical", 0);
        input->SetAxis("Horizontal", 0);
    }

    // Puts the squirrel on the ground at (x, z), facing the point `towards`.
    void PlaceFacing(float x, float z, const Vector3& towards) {
        engine::Transform& t = forest->Squirrel().transform();
        t.SetPosition(Vector3(x, forest->GroundAt(x, z) + kStandHeight, z));
        test::TurnToward(t, towards);
        forest->Step(10);
    }
    // Runs forward until `done` holds or `seconds` have passed.
    template <class Done>
    bool RunUntil(float seconds, Done done) {
        input->SetAxis("Vertical", 1);
        bool reached = false;
        for (int i = 0; i < static_cast<int>(seconds * 60) && !reached; ++i) {
            forest->Step();
            reached = done();
        }
        input->SetAxis("Vertical", 0);
        return reached;
    }
    PlayerScript& Script() { return *forest->player().playerScript; }
    PlayerMove& Move() { return *forest->player().playerMove; }
    Vector3 Position() { return forest->Squirrel().transform().position(); }

    static GeneratedForest* forest;
    engine::ScriptedInput* input = nullptr;
};

GeneratedForest* ForestWalkTest::forest = nullptr;

TEST_F(ForestWalkTest, TheSquirrelRunsIntoEveryHomesEntranceAndGoesIn) {
    PlayerManager& player = forest->player();
    ASSERT_GE(player.houses.size(), 8u);
    for (const auto& ref : player.houses) {
        House& home = *ref;
        SCOPED_TRACE("home " + std::to_string(home.houseId));
        const Vector3 trunk = home.transform().position();
        const Vector3 door = home.houseExit->transform().position();
        // Start three metres further out than the doorstep, facing the hollow.
        Vector3 out = door - trunk;
        out.y = 0;
        out = glm::normalize(out);
        Script().curTargetHouse = nullptr;
        PlaceFacing(door.x + out.x * 3, door.z + out.z * 3, trunk);
        ASSERT_TRUE(RunUntil(2, [&] { return Script().curTargetHouse.get() == &home; }))
            << "the squirrel never reached the entrance";
        Script().EnterHouseButton();  // what the special button does in the ENTER_HOME state
        EXPECT_TRUE(player.insideHouse);
        EXPECT_EQ(player.house.get(), &home);
        EXPECT_LT(glm::distance(Position(), home.houseEnter->transform().position()), 0.01f);
        forest->Step(30);
        // Inside, the squirrel stands on the hollow's floor.
        EXPECT_LT(glm::distance(Position(), home.houseEnter->transform().position()), 1.0f);
        // Running on inside, it meets the hollow's wall and stays on its floor.
        const float floor = Position().y;
        RunUntil(4, [] { return false; });
        EXPECT_NEAR(Position().y, floor, 0.3f) << "ran off the hollow's floor";
        EXPECT_LT(glm::distance(Position(), home.houseEnter->transform().position()), 8.0f);
        Script().EnterHouseButton();  // back at the entrance point, by the way out
        Script().ExitHouseButton();
        EXPECT_FALSE(player.insideHouse);
        forest->Step(60);
        const Vector3 at = Position();
        EXPECT_LT(glm::distance(Vector3(at.x, 0, at.z), Vector3(door.x, 0, door.z)), 2.0f);
        EXPECT_NEAR(at.y - kStandHeight, forest->GroundAt(at.x, at.z), 0.3f) << "back outside, on the ground";
    }
}

// The trees of each species nearest the start that stand on level ground.
std::map<std::string, std::vector<engine::SceneObject*>> SampleTrees(GeneratedForest& forest, std::size_t each) {
    std::vector<engine::SceneObject*> trees;
    for (engine::Transform* t : forest.world().Find("Trees")->transform().children())
        trees.push_back(&t->sceneObject());
    std::stable_sort(trees.begin(), trees.end(), [](engine::SceneObject* a, engine::SceneObject* b) {
        return glm::length(a->transform().position()) < glm::length(b->transform().position());
    });
    std::map<std::string, std::vector<engine::SceneObject*>> samples;
    for (engine::SceneObject* tree : trees) {
        const Vector3 base = tree->transform().position();
        float rise = 0;
        for (const Vector3& d : {Vector3(0, 0, -3), Vector3(1, 0, -1.5f), Vector3(-1, 0, -1.5f)})
            rise =
                std::max(rise, std::abs(forest.GroundAt(base.x + d.x, base.z + d.z) - forest.GroundAt(base.x, base.z)));
        if (rise < 0.3f && samples[tree->name()].size() < each) samples[tree->name()].push_back(tree);
    }
    return samples;
}

// The forest's squirrel jumps as a squirrel does: a hop of about its own height or two, back
// on the ground within a second.
TEST_F(ForestWalkTest, AJumpLiftsTheSquirrelAboutTwoUnitsAndItLandsSoon) {
    PlaceFacing(0, -20, Vector3(0, 0, -30));
    forest->Step(30);
    const float ground = Position().y;
    input->Tap("Jump");
    float peak = ground;
    for (int i = 0; i < 60; ++i) {
        forest->Step();
        peak = std::max(peak, Position().y);
    }
    EXPECT_GT(peak - ground, 1.0f);
    EXPECT_LT(peak - ground, 4.0f);
    EXPECT_NEAR(Position().y, ground, 0.3f) << "back on the ground a second after the jump";
}

TEST_F(ForestWalkTest, ASquirrelOnTheBarkOfEverySpeciesClimbsToTheCrown) {
    const auto samples = SampleTrees(*forest, 3);
    ASSERT_EQ(samples.size(), 3u) << "three species";
    for (const auto& [species, trees] : samples) {
        for (engine::SceneObject* tree : trees) {
            SCOPED_TRACE(species);
            const Vector3 base = tree->transform().position();
            const auto* trunk = tree->FindComponent<engine::CylinderCollider>();
            const float scale = tree->transform().worldScale().x;
            const float top = base.y + trunk->height() * tree->transform().worldScale().y;
            // Clinging to the trunk's south side, belly to the bark, head up.
            engine::Transform& t = forest->Squirrel().transform();
            t.SetPosition(Vector3(base.x, base.y + 1.5f, base.z - trunk->radius() * scale - 0.52f));
            t.SetRotation(engine::Quat::Euler(-90, 0, 0));
            forest->Step(2);
            const bool atCrown = RunUntil(8, [&] { return Position().y > top - 1.5f; });
            EXPECT_TRUE(atCrown) << "stopped at " << Position().y << " of " << top;
        }
    }
}

TEST_F(ForestWalkTest, RunningAtTrunksOfEverySpeciesClimbsThemToTheCrown) {
    const auto samples = SampleTrees(*forest, 3);
    ASSERT_EQ(samples.size(), 3u) << "three species";
    int climbed = 0, tried = 0;
    std::string failures;
    for (const auto& [species, trees] : samples) {
        for (engine::SceneObject* tree : trees) {
            ++tried;
            const Vector3 base = tree->transform().position();
            const auto* trunk = tree->FindComponent<engine::CylinderCollider>();
            const float top = base.y + trunk->height() * tree->transform().worldScale().y;
            PlaceFacing(base.x, base.z - 3, base);
            const float bark = trunk->radius() * tree->transform().worldScale().x;
            float closest = 1e9f;  // of the capsule's axis to the trunk's
            const bool onTrunk = RunUntil(1.5f, [&] {
                const Vector3 at = Position();
                closest = std::min(closest, glm::distance(Vector3(at.x, 0, at.z), Vector3(base.x, 0, base.z)));
                return Move().treeClimbEnabled;
            });
            const bool atBark = closest < bark + 0.6f;  // the capsule's radius and skin
            const bool atCrown = onTrunk && RunUntil(6, [&] { return Position().y > top - 1.5f; });
            if (atCrown) {
                ++climbed;
            } else {
                failures += " " + species +
                            (onTrunk  ? "(stuck on the trunk)"
                             : atBark ? "(reached the bark, never got on)"
                                      : "(never reached the trunk)");
            }
        }
    }
    EXPECT_EQ(climbed, tried) << failures;
}

}  // namespace
}  // namespace forestgen_test
