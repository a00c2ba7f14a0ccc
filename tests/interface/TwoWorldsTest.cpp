/*
 * Boots two games in one process and checks that state, events and lookups stay within the world
 * they belong to. The fixture steps both in turn until both HUDs are showing. A test then changes
 * something in one world, steps where the effect needs frames, and reads both sides: the change
 * has to appear in the first and be absent from the second. The last test destroys a third game
 * while the other two are alive.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/creatures/CreatureNews.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DebugNews.h"
#include "game/quests/QuestHud.h"
#include "game/quests/QuestManager.h"
#include "game/services/InternetUtils.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

// Two whole games in one process, started and played side by side: each keeps its own
// managers, HUD, news and switches, and nothing done in one shows in the other.
struct TwoWorldsTest : ::testing::Test {
    void SetUp() override {
        a.Boot();
        b.Boot();
        // The frame limit turns a world that never reaches its menu into a failed ASSERT below
        // instead of an endless loop.
        for (int i = 0; i < 120 && !(a.menu().IsShown() && b.menu().IsShown()); ++i) StepBoth();
        ASSERT_TRUE(a.menu().IsShown() && b.menu().IsShown());
        a.PlayToHud();
        b.PlayToHud();
        // Each PlayToHud call drives one game alone, so the two are stepped together again until
        // both HUDs are showing.
        for (int i = 0; i < 600 && !(a.hud().IsShowing() && b.hud().IsShowing()); ++i) StepBoth();
        ASSERT_TRUE(a.hud().IsShowing() && b.hud().IsShowing());
    }
    void StepBoth(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            a.game.Step();
            b.game.Step();
        }
    }
    GameInterface a;
    GameInterface b;
};

TEST_F(TwoWorldsTest, EachWorldHasItsOwnManagers) {
    Managers& inA = Managers::Of(a.game.world());
    Managers& inB = Managers::Of(b.game.world());
    EXPECT_NE(&inA, &inB);
    ASSERT_TRUE(inA.playerManager && inB.playerManager);
    EXPECT_NE(inA.playerManager.get(), inB.playerManager.get());
    // Distinct pointers could still be attached to the wrong world, so each manager's own world is
    // compared too.
    EXPECT_EQ(&inA.playerManager->world(), &a.game.world());
    EXPECT_EQ(&inB.playerManager->world(), &b.game.world());
    EXPECT_NE(CheatManager::Instance(a.game.world()), CheatManager::Instance(b.game.world()));
    EXPECT_NE(&QuestHud::Of(a.game.world()), &QuestHud::Of(b.game.world()));
}

TEST_F(TwoWorldsTest, ANeedChangedInOneWorldMovesOnlyThatWorldsBar) {
    a.player().sleeping = b.player().sleeping = true;  // the body loops rest
    // Read before the change, so that any drift in the second world shows up as a difference.
    const int hungerInB = b.player().curHungry;
    const float barInB = b.hud().hungryBar->fillFraction();

    // A tenth of the maximum should fill a tenth of the bar; the 120 frames give the bar time to
    // get there.
    a.player().SetHunger(a.player().maxHungry / 10);
    StepBoth(120);

    EXPECT_NEAR(a.hud().hungryBar->fillFraction(), 0.1f, 1e-4f);
    EXPECT_EQ(b.player().curHungry, hungerInB);
    EXPECT_FLOAT_EQ(b.hud().hungryBar->fillFraction(), barInB);
}

TEST_F(TwoWorldsTest, NewsOfOneWorldReachesOnlyItsOwnListeners) {
    engine::Text* warningA = a.hud().aggroText.get();
    engine::Text* warningB = b.hud().aggroText.get();
    ASSERT_TRUE(warningA && warningB);

    CreatureNews::Of(a.game.world()).AggroStarted.Raise();
    StepBoth(10);

    // The warning is switched on through the text's parent object, so that flag is read and not
    // the text's own.
    EXPECT_TRUE(warningA->transform().parent()->sceneObject().activeFlag());
    EXPECT_FALSE(warningB->transform().parent()->sceneObject().activeFlag());
}

TEST_F(TwoWorldsTest, SwitchesAndProbesSetInOneWorldStayThere) {
    DebugNews::Of(a.game.world()).devModeAvailable = true;
    Tolvar::InternetUtils::Of(a.game.world()).SetProbeAddresses("http://a.invalid/", "http://b.invalid/");
    int checksInB = 0;
    // Kept in a named variable so the connection lasts to the end of the test. The counter is
    // declared earlier and therefore outlives the lambda that refers to it.
    Connection listening =
        Tolvar::InternetUtils::Of(b.game.world()).InternetConnectionChecked.Connect([&] { ++checksInB; });

    Tolvar::InternetUtils::Of(a.game.world()).InternetConnectionChecked.Raise();

    EXPECT_FALSE(DebugNews::Of(b.game.world()).devModeAvailable);
    EXPECT_EQ(Tolvar::InternetUtils::Of(b.game.world()).firstSiteAddress(), Tolvar::InternetUtils::kDefaultFirstSite);
    EXPECT_EQ(checksInB, 0);
}

TEST_F(TwoWorldsTest, OneWorldGoingLeavesTheOtherPlaying) {
    PlayerManager& player = b.player();
    const int before = player.curHungry;
    // Held on the heap so that it can be destroyed in the middle of the test.
    auto first = std::make_unique<GameInterface>();
    first->StartToTitle();
    first.reset();  // a whole third game comes and goes

    // Done after the third game is gone, so the change and the frames that follow run on whatever
    // its destruction left behind.
    player.AddHunger(-1);
    b.game.Step(5);

    EXPECT_EQ(player.curHungry, before - 1);
    EXPECT_TRUE(b.hud().IsShowing());
    EXPECT_TRUE(Managers::Of(b.game.world()).playerManager);
}

}  // namespace
}  // namespace interface_test
