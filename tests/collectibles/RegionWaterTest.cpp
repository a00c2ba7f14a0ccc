/*
 * Places an ExploreRegion, a WaterScript or a BillBoardSprite in a CollectibleWorld, drives the
 * world by steps and walks, and checks what remains visible or alive. The region tests set up
 * sign-in and the player's achievement action first, then add the region and step, because the
 * region's fate depends on that earlier state. The water tests read the shared special button and
 * its state after walking in and out of the volume. The billboard test compares the sprite's pose
 * with a target and a camera that it moves.
 */
#include <gtest/gtest.h>

#include "game/world/BillBoardSprite.h"
#include "game/services/ExploreRegion.h"
#include "game/player/WaterScript.h"
#include "tests/collectibles/CollectibleWorld.h"

namespace {

using engine::Vector3;
using State = WindowManager::SpecialButtonState;

const std::string kSwamp(GPGSIds::achievement_explorer_swamp);

// A 10 m trigger volume at x = 0 carrying T, created active.
template <class T>
T& AddVolume(test::CollectibleWorld& w, const char* name) {
    auto& o = w.game.world->CreateObject(name);
    o.Attach<engine::BoxCollider>(Vector3(0), Vector3(10)).SetIsTrigger(true);
    return o.Attach<T>();
}

ExploreRegion& AddRegion(test::CollectibleWorld& w) {
    auto& o = w.game.world->CreateObject("Region");
    // The object stays inactive until achieveId is set, so the region never becomes active with an
    // empty id.
    o.Activate(false);
    o.Attach<engine::BoxCollider>(Vector3(0), Vector3(10)).SetIsTrigger(true);
    auto& region = o.Attach<ExploreRegion>();
    region.achieveId = kSwamp;
    o.Activate(true);
    return region;
}

TEST(ExploreRegionTest, NotSignedInTheRegionIsGone) {
    test::CollectibleWorld w;
    // A Ref turns false once its object is destroyed, so the test can still query it after the
    // region has removed itself; a plain reference would dangle.
    engine::Ref<ExploreRegion> region = &AddRegion(w);
    w.game.world.Step();
    EXPECT_FALSE(region);
}

TEST(ExploreRegionTest, ARegionAlreadyAchievedIsGoneOnLoad) {
    test::CollectibleWorld w;
    w.SignIn();
    w.game.player->achieveEventAction = Achievements::EventActionFor(w.game.world.world());
    Achievements::EventAction(w.game.world.world(), AchievementsEvent::REGION_EXPLORED, kSwamp);
    ASSERT_TRUE(w.service->IsUnlocked(kSwamp));
    engine::Ref<ExploreRegion> region = &AddRegion(w);
    w.game.world.Step(2);
    EXPECT_FALSE(region);
}

TEST(ExploreRegionTest, ItWaitsForTheSignInAttemptToFinish) {
    test::CollectibleWorld w;
    w.SignIn();
    // The player is signed in but the attempt is not marked finished, so five steps must leave the
    // region in place. Once authEnd is true, two steps are enough to remove it.
    w.gp->authEnd = false;
    w.game.player->achieveEventAction = Achievements::EventActionFor(w.game.world.world());
    Achievements::EventAction(w.game.world.world(), AchievementsEvent::REGION_EXPLORED, kSwamp);
    engine::Ref<ExploreRegion> region = &AddRegion(w);
    w.game.world.Step(5);
    EXPECT_TRUE(region);
    w.gp->authEnd = true;
    w.game.world.Step(2);
    EXPECT_FALSE(region);
}

TEST(ExploreRegionTest, EnteringItCompletesTheAchievementTellsTheQuestAndRemovesIt) {
    test::CollectibleWorld w;
    w.SignIn();
    w.game.player->achieveEventAction = Achievements::EventActionFor(w.game.world.world());
    engine::Ref<ExploreRegion> region = &AddRegion(w);
    w.game.world.Step(2);
    ASSERT_TRUE(region) << "not yet achieved";
    // Calls recorded during setup are dropped, so the exact comparison below sees just what
    // entering the region caused.
    w.game.quest.calls.clear();
    w.Walk(Vector3(0));
    EXPECT_TRUE(w.service->IsUnlocked(kSwamp));
    EXPECT_EQ(w.game.quest.calls, (std::vector<test::QuestCall>{{QuestEvent::TERRITORY_EXPLORED, 0, 0}}));
    EXPECT_FALSE(region);
}

TEST(WaterTest, TheDrinkButtonShowsOnlyWhileThirstyAndComesWhenThirstArrives) {
    test::CollectibleWorld w;
    AddVolume<WaterScript>(w, "Water");
    w.Walk(Vector3(0));
    EXPECT_FALSE(w.Shown()) << "not thirsty";
    w.game.player->thirsty = true;
    w.game.world.Step(3);
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.state(), State::DRINK);
    // The volume spans -5 to 5 on x, so x = 50 is well outside it.
    w.Walk(Vector3(50, 0, 0));
    EXPECT_FALSE(w.Shown());
}

TEST(WaterTest, AButtonAlreadyShownKeepsItsOfferAndIsNotHiddenOnLeaving) {
    test::CollectibleWorld w;
    AddVolume<WaterScript>(w, "Water");
    w.game.player->thirsty = true;
    w.button->Activate(true);
    // The button is already taken by another offer before the player enters, so the water may
    // neither replace that state nor hide the button afterwards.
    w.game.windows->specialButtonState = State::SNOW_HEAP;
    w.Walk(Vector3(0));
    EXPECT_EQ(w.state(), State::SNOW_HEAP);
    w.Walk(Vector3(50, 0, 0));
    EXPECT_TRUE(w.Shown());
}

TEST(BillBoardTest, ItFollowsItsTargetAndFacesAwayFromTheCamera) {
    test::CollectibleWorld w;
    auto& target = w.game.world->CreateObject("Target");
    target.transform().SetPosition(Vector3(10, 0, 0));
    auto& sprite = w.game.world->CreateObject("Marker").Attach<BillBoardSprite>();
    sprite.targetObj = &target;
    sprite.offset = Vector3(0, 2, 0);
    w.camera->transform().SetPosition(Vector3(10, 2, -10));
    w.game.world.Step();
    EXPECT_NEAR(engine::Distance(sprite.transform().position(), Vector3(10, 2, 0)), 0, 1e-4);
    EXPECT_NEAR(engine::Distance(sprite.transform().forward(), Vector3(0, 0, 1)), 0, 1e-4);
    // The sprite moves to (20, 2, -10) while the camera stays at (10, 2, -10), so the direction
    // away from the camera becomes (10, 0, 0), or (1, 0, 0) as a unit vector.
    target.transform().SetPosition(Vector3(20, 0, -10));
    w.game.world.Step();
    EXPECT_NEAR(engine::Distance(sprite.transform().forward(), Vector3(1, 0, 0)), 0, 1e-4);
}

}  // namespace
