/*
 * Checks when golden acorns are present, when they are drawn and what collecting one does.
 * GoldWorld lines them up on top of a CollectibleWorld, and the tests combine signing in, Load and
 * moving the squirrel. Presence is the object's active flag, decided on a load or a sign-in;
 * drawing is the enabled state of the mesh and glow, decided by distance while the world runs.
 */
#include <gtest/gtest.h>

#include "tests/collectibles/CollectibleWorld.h"

namespace {

using engine::Vector3;

// Golden acorns under "GoldCorns" in the summer scene, bound to the player as a scene load
// binds them, 10 m apart from x = 0.
struct GoldWorld {
    // Three acorns stand at x = 0, 10 and 20, far enough apart that a walk to the origin touches
    // just the first. The level name is set first, as presence depends on it.
    explicit GoldWorld(int count = 3) {
        w.game.windows->levelName = "Main";
        root = &w.game.world->CreateObject("GoldCorns");
        for (int i = 0; i < count; ++i) {
            GoldCorn& corn = w.AddCollectible<GoldCorn>("GoldCorn", *root, Vector3(10.0f * i, 0, 0));
            corn.cornId = i;
            corns.push_back(&corn);
            w.game.player->goldCorns.emplace_back(&corn);
        }
        w.game.world.Step();
    }
    // The scene load's presence rule.
    void Load() {
        w.game.player->UpdateGoldCornsPresence();
        w.game.world.Step();
    }
    // Counts active objects, so an acorn too far away to be drawn still counts as present.
    int Present() const {
        int n = 0;
        for (GoldCorn* c : corns) n += c->sceneObject().activeFlag() ? 1 : 0;
        return n;
    }
    // Declared before the pointers because it owns what they point to.
    test::CollectibleWorld w;
    engine::SceneObject* root = nullptr;
    std::vector<GoldCorn*> corns;
};

TEST(GoldCornTest, AbsentWhenNotSignedInAndPresentAtOnceOnASignInInTheSummerScene) {
    GoldWorld g;
    g.Load();
    EXPECT_EQ(g.Present(), 0);
    g.w.SignIn();
    ASSERT_TRUE(g.w.gp->authenticated);
    EXPECT_EQ(g.Present(), 3) << "no scene load needed";
}

TEST(GoldCornTest, ASignInOutsideTheSummerSceneLeavesThemAlone) {
    GoldWorld g;
    g.Load();
    // Changed after the load, so the acorns are already absent and the sign-in is the only thing
    // that could bring them back.
    g.w.game.windows->levelName = "Winter";
    g.w.SignIn();
    EXPECT_EQ(g.Present(), 0);
}

TEST(GoldCornTest, CollectedOnesStayAbsentAndAfterTheThirtiethAllAreAbsent) {
    GoldWorld g;
    g.w.SignIn();
    g.corns[1]->isPiked = true;
    // One short of 30: with the second acorn already collected, the load leaves 2 of the 3, and
    // touching the one at the origin makes 29 + 1 = 30.
    g.w.game.player->curGoldCorns = 29;
    g.Load();
    EXPECT_FALSE(g.corns[1]->sceneObject().activeFlag());
    EXPECT_EQ(g.Present(), 2);
    g.w.Walk(Vector3(0, 0, 0));  // the 30th
    ASSERT_EQ(g.w.game.player->curGoldCorns, 30);
    // The rule is applied again here, which also removes the third acorn although nobody collected
    // it.
    g.Load();
    EXPECT_EQ(g.Present(), 0);
}

TEST(GoldCornTest, MeshAndGlowShowOnlyWithinTheSpawnRadiusCheckedEverySecond) {
    GoldWorld g(1);
    g.w.SignIn();
    g.Load();
    GoldCorn& corn = *g.corns[0];
    // A little over a second, so at least one of the checks made every second falls within it.
    g.w.game.world.StepSeconds(1.1);
    EXPECT_FALSE(test::CollectibleWorld::MeshShown(corn)) << "the squirrel is 500 m away";
    EXPECT_FALSE(test::CollectibleWorld::HaloShown(corn));
    // The acorn is at x = 0, so -119 is a distance of 119 m and -121 below is 121 m, which places
    // the radius between the two.
    g.w.game.MovePlayer(Vector3(-119, 0, 0));
    g.w.game.world.Step();
    EXPECT_FALSE(test::CollectibleWorld::MeshShown(corn)) << "not before the next check";
    g.w.game.world.StepSeconds(1.1);
    EXPECT_TRUE(test::CollectibleWorld::MeshShown(corn));
    EXPECT_TRUE(test::CollectibleWorld::HaloShown(corn));
    g.w.game.MovePlayer(Vector3(-121, 0, 0));
    g.w.game.world.StepSeconds(1.1);
    EXPECT_FALSE(test::CollectibleWorld::MeshShown(corn));
    EXPECT_FALSE(test::CollectibleWorld::HaloShown(corn));
}

TEST(GoldCornTest, TouchingOnePicksItUpWithEverythingThatGoesWithIt) {
    GoldWorld g(2);
    g.w.SignIn();
    g.Load();
    const int exp = g.w.game.player->curExp;
    // Forgets what signing in and loading may have reported, so the exact comparison below covers
    // the pickup alone. The experience is likewise compared with a value read just before.
    g.w.game.quest.calls.clear();
    g.w.Walk(Vector3(0, 0, 0));
    GoldCorn& corn = *g.corns[0];
    EXPECT_TRUE(corn.isPiked);
    EXPECT_FALSE(corn.sceneObject().activeFlag());
    EXPECT_EQ(g.w.game.player->curGoldCorns, 1);
    EXPECT_EQ(g.w.GoldSounds(), 1u);
    EXPECT_EQ(g.w.game.script->goldCornParticle->playCount(), 1);
    EXPECT_EQ(g.w.game.quest.calls, (std::vector<test::QuestCall>{{QuestEvent::GOLD_CORN_FINDED, 0, 0}}));
    EXPECT_EQ(g.w.game.player->curExp, exp + g.w.game.player->expForGoldCorn);
    EXPECT_TRUE(g.corns[1]->sceneObject().activeFlag()) << "the other one is 10 m away";
}

TEST(GoldCornTest, TheThirtiethCompletesTheGoldRush) {
    GoldWorld g(1);
    g.w.SignIn();
    // Set before the load, which still leaves the acorn present at 29; the walk then collects the
    // thirtieth.
    g.w.game.player->curGoldCorns = 29;
    g.Load();
    g.w.Walk(Vector3(0, 0, 0));
    EXPECT_TRUE(g.w.service->IsUnlocked(std::string(GPGSIds::achievement_gold_rush)));
}

}  // namespace
