// Acorns collected in a forest stay collected after the game is quit and started again: the
// game runs on its real content, the second start as a returning player whose title scene has
// already completed a load before the forest comes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/services/GPScript.h"
#include "game/player/GoldCorn.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemManager.h"
#include "game/world/ItemScript.h"
#include "platform/headless/HeadlessRunner.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace {

// Sixty steps per second of game time.
constexpr double kFrame = 1.0 / 60.0;

class CollectedAcornRestartTest : public ::testing::Test {
protected:
    // Ends the world while its temporary data folder still exists.
    void TearDown() override { game.reset(); }

    // Starts the game on the shared data folder and goes from the title scene into `scene`
    // as the menu's play control does.
    void StartIn(const char* scene) {
        // The old world must be gone before the new one opens the same folder. Assignment alone
        // would build the new world first and only then destroy the old.
        game.reset();
        game = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), folder});
        StartGame(*game);
        game->Step(kFrame);
        // A failed ASSERT only leaves this helper, not the test, which is why the callers wrap
        // StartIn in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(Managers::Of(*game).windowManager->levelName, "Menu");
        ASSERT_TRUE(test::EnterScene(*game, scene, 900, kFrame)) << scene << " did not finish loading";
        Seconds(2);  // the acorns' waits and first checks
    }
    void Seconds(double s) {
        // A part of a frame counts as a whole one: 0.31 s is 18.6 frames, so 19 steps.
        for (int i = 0; i < s / kFrame; ++i) game->Step(kFrame);
    }
    // Ends the run through the headless runner instead of just dropping the world. The world
    // object itself stays until the next StartIn resets it.
    void Quit() { platform::HeadlessRunner(*game).Run({1, std::nullopt, kFrame}); }
    // The squirrel set down on the acorn, for its body to touch the acorn's trigger.
    void TouchWith(const engine::Component& acorn) {
        // Moving the squirrel is not enough by itself; the steps that follow let the physics find
        // the contact and the acorn answer it.
        Managers::Of(*game).playerManager->playerScript->transform().SetPosition(acorn.transform().position());
        Seconds(0.3);
    }

    test::TempDir dir;
    // Built from dir, so it must be declared after it. It serves as a prefix for file names and
    // ends without a slash.
    std::string folder = dir.path() + "/files";
    std::unique_ptr<engine::World> game;
};

TEST_F(CollectedAcornRestartTest, AnIceAcornCollectedBeforeAQuitIsGoneAfterTheRestart) {
    ASSERT_NO_FATAL_FAILURE(StartIn("Winter"));
    const std::vector<engine::Ref<IceCornScript>>& corns = Managers::Of(*game).itemManager->iceCorns;
    // The list's size stands for "none found"; the loop stops at the first acorn that can be
    // collected, and the assertion below fails if there was none.
    std::size_t picked = corns.size();
    for (std::size_t i = 0; i < corns.size() && picked == corns.size(); ++i) {
        if (corns[i] && corns[i]->collectable()) picked = i;
    }
    ASSERT_LT(picked, corns.size()) << "an ice acorn lies in the open";
    TouchWith(*corns[picked]);
    ASSERT_TRUE(corns[picked]->isPicked);
    Quit();

    ASSERT_NO_FATAL_FAILURE(StartIn("Winter"));
    ASSERT_TRUE(Managers::Of(*game).itemManager->haveData) << "a returning player";
    // Fetched anew, because the first reference pointed into the world that StartIn has destroyed.
    // Only the index carries over, so the test relies on both starts listing the acorns in the
    // same order.
    const std::vector<engine::Ref<IceCornScript>>& again = Managers::Of(*game).itemManager->iceCorns;
    ASSERT_GT(again.size(), picked);
    for (std::size_t i = 0; i < again.size(); ++i) {
        // Exactly the picked one may be flagged and inactive. The others are active again, but
        // those under snow are still not collectable, hence the extra condition.
        EXPECT_EQ(again[i]->isPicked, i == picked) << i;
        EXPECT_EQ(again[i]->sceneObject().activeFlag(), i != picked) << i;
        EXPECT_EQ(again[i]->collectable(), i != picked && !again[i]->isBurried) << i;
    }
}

TEST_F(CollectedAcornRestartTest, AGoldenAcornCollectedBeforeAQuitIsGoneAfterTheRestart) {
    ASSERT_NO_FATAL_FAILURE(StartIn("Main"));
    ASSERT_TRUE(Managers::Of(*game).playerManager->gpScript &&
                Managers::Of(*game).playerManager->gpScript->authenticated);
    const std::vector<engine::Ref<GoldCorn>>& corns = Managers::Of(*game).playerManager->goldCorns;
    ASSERT_FALSE(corns.empty());
    ASSERT_TRUE(corns[0]->sceneObject().activeFlag());
    // The first acorn is taken without a search: it was just seen to be active.
    TouchWith(*corns[0]);
    ASSERT_TRUE(corns[0]->isPiked);
    // Copied by value, since the list it comes from does not survive the restart.
    const std::size_t count = corns.size();
    Quit();

    ASSERT_NO_FATAL_FAILURE(StartIn("Main"));
    ASSERT_TRUE(Managers::Of(*game).playerManager->haveData) << "a returning player";
    const std::vector<engine::Ref<GoldCorn>>& again = Managers::Of(*game).playerManager->goldCorns;
    ASSERT_EQ(again.size(), count);
    // The counter must agree with the flags: one acorn collected, not zero and not counted twice
    // while loading.
    EXPECT_EQ(Managers::Of(*game).playerManager->curGoldCorns, 1);
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i]->isPiked, i == 0) << i;
        EXPECT_EQ(again[i]->sceneObject().activeFlag(), i != 0) << i;
    }
}

TEST_F(CollectedAcornRestartTest, TheReferenceManagersSavesFlagsLandOnTheWinterForestsObjects) {
    // Items 0, 2 and 3 there, 1 gone; of the 20 ice acorns only the fourth collected.
    std::filesystem::create_directories(dir.path());
    // The save must be in place before the game starts. The name is joined straight onto the
    // prefix, giving "filesManagersData.dat" inside the temporary directory.
    std::filesystem::copy_file(test::FixturesDir() + "/saves/managers-full.dat", folder + "ManagersData.dat");
    ASSERT_NO_FATAL_FAILURE(StartIn("Winter"));
    ASSERT_TRUE(Managers::Of(*game).itemManager->haveData);
    const std::vector<engine::Ref<IceCornScript>>& corns = Managers::Of(*game).itemManager->iceCorns;
    ASSERT_EQ(corns.size(), 20u);
    for (std::size_t i = 0; i < corns.size(); ++i) {
        // The fourth acorn has index 3.
        EXPECT_EQ(corns[i]->isPicked, i == 3) << i;
        EXPECT_EQ(corns[i]->sceneObject().activeFlag(), i != 3) << i;
    }
    const std::vector<engine::Ref<ItemScript>>& items = Managers::Of(*game).itemManager->Items();
    ASSERT_GT(items.size(), 4u);
    // The four flags are compared as one list, so a failure shows them all together, including a
    // shift by one place.
    EXPECT_EQ(std::vector<bool>({items[0]->isExisted, items[1]->isExisted, items[2]->isExisted, items[3]->isExisted}),
              std::vector<bool>({true, false, true, true}));
}

}  // namespace
