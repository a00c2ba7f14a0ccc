/*
 * Boots the whole game to a playing HUD, raises an event or calls a hook from the lower layers,
 * and checks that the HUD and the player of the same world react.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/creatures/CreatureNews.h"
#include "game/family/ChildManager.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

// The real start-up connects the news of the lower parts to the HUD of its own world.
struct GameWiringTest : ::testing::Test {
    void SetUp() override {
        game.StartToTitle();
        game.PlayToHud();
        // A fatal failure in SetUp makes the test body be skipped, so the tests can rely on a
        // showing HUD.
        ASSERT_TRUE(game.StepUntil([&] { return game.hud().IsShowing(); }, 600));
    }
    GameInterface game;
};

TEST_F(GameWiringTest, ACreatureStartingAnAttackRaisesTheHudsWarning) {
    engine::Text* warning = game.hud().aggroText.get();
    ASSERT_NE(warning, nullptr);
    // The warning is shown and hidden through its parent panel, so the parent's flag is read.
    ASSERT_FALSE(warning->transform().parent()->sceneObject().activeFlag());

    CreatureNews::Of(game.game.world()).AggroStarted.Raise();
    game.game.Step(10);

    EXPECT_TRUE(warning->transform().parent()->sceneObject().activeFlag());
    EXPECT_GT(warning->color.a, 0);
}

TEST_F(GameWiringTest, TheGrownChildsReleaseCoversTheHudAndPutsTheSquirrelToSleep) {
    engine::SceneObject* cover = game.hud().childGrowScreenBlock.get();
    ASSERT_NE(cover, nullptr);
    // Starting from false proves that the release itself sets it.
    game.player().sleeping = false;

    Managers::Of(game.game.world()).childManager->hud.ChildRelease();

    EXPECT_TRUE(cover->activeFlag());
    EXPECT_TRUE(game.player().sleeping);
}

}  // namespace
}  // namespace interface_test
