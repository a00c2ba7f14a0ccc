/*
 * Checks how the squirrel gets a mate, where the mate lives and when she offers a child. The tests
 * write level, scene name, home and store straight into the managers, then call the button methods
 * and volume callbacks that play would trigger. Most results are read from the one special button,
 * where both its active flag and its state matter, since several offers share it. Table-driven
 * tests build a fresh world for each row, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "game/family/FamilyHideScript.h"
#include "game/family/HouseWife.h"
#include "game/family/OutsideWife.h"
#include "tests/family/FamilyTestWorld.h"

namespace family_test {
namespace {

using SpecialState = WindowManager::SpecialButtonState;

// The candidates hang under one parent that is switched as a whole. Experience stops one point
// short of the level and then gets that point, so the exact threshold is tested. The parent is
// checked before any step, which shows that ExpGain itself switches it on; the candidate's own
// shown flag is read after a step.
TEST(MateTest, CandidatesAppearAtOnceOnReachingTheMateLevel) {
    FamilyTestWorld game;
    auto& wifes = game.world->CreateObject("wifes");
    auto& candidate = game.world->CreateObject("Wife", &wifes.transform());
    candidate.transform().SetPosition(kMiddle + Vector3(10, 0, 0));
    candidate.SetLayer(PlayerScript::kFamilyLayer);
    game.world->CreateObject("Model", &candidate.transform()).Attach<engine::SkinnedMeshView>();
    auto& wife = candidate.Attach<OutsideWife>();
    wifes.Activate(false);
    game.player->wifeObjs = &wifes;
    ASSERT_EQ(game.player->level, 1);
    game.player->ExpGain(game.player->maxExp - 1);
    EXPECT_FALSE(wifes.activeFlag()) << "level 1";
    game.player->ExpGain(1);
    ASSERT_EQ(game.player->level, 2);
    EXPECT_TRUE(wifes.activeFlag()) << "at once on level 2";
    game.world.Step();
    EXPECT_TRUE(wife.shown());
}

// One row of the availability table: homeEntered decides whether the player has a house set, and
// available is the expected answer.
struct MateCase {
    const char* what;
    const char* scene;
    int level;
    bool homeEntered;
    bool haveWife;
    bool available;
};

// The first row meets every condition, and each later row breaks just one of them, so a failure
// points at a single rule.
TEST(MateTest, AMateOnlyInSummerFromTheLevelAfterAHomeAndOnce) {
    const MateCase cases[] = {
        {"summer, level 2, a home", "Main", 2, true, false, true}, {"winter", "Winter", 2, true, false, false},
        {"no home entered yet", "Main", 2, false, false, false},   {"level 1", "Main", 1, true, false, false},
        {"a mate already", "Main", 2, true, true, false},
    };
    for (const MateCase& c : cases) {
        FamilyTestWorld game;
        House& home = game.AddHouse(3, 0, 20);
        game.windows->levelName = c.scene;
        game.player->level = c.level;
        game.player->house = c.homeEntered ? &home : nullptr;
        game.player->haveWife = c.haveWife;
        EXPECT_EQ(OutsideWife::MateAvailable(game.world.world()), c.available) << c.what;
    }
}

TEST(MateTest, TheContextButtonOffersTheMateOnlyWithACandidateInReach) {
    FamilyTestWorld game;
    House& home = game.AddHouse(3, 0, 20);
    game.player->level = 2;
    game.player->house = &home;
    // The flag stands for a candidate in reach, so no candidate object is needed here.
    OutsideWife::UpdateMateOffer(game.world.world(), false);
    EXPECT_FALSE(game.windows->specialButton->activeFlag());
    OutsideWife::UpdateMateOffer(game.world.world(), true);
    EXPECT_TRUE(game.windows->specialButton->activeFlag());
    EXPECT_EQ(game.windows->specialButtonState, SpecialState::FAMILY_CREATE);
    game.script->FamilyCreateButton();
    EXPECT_TRUE(game.player->haveWife);
    // Switched on by hand, so that the check below proves the update hides the button and does not
    // merely leave it hidden.
    game.windows->specialButton->Activate(true);
    OutsideWife::UpdateMateOffer(game.world.world(), true);
    EXPECT_FALSE(game.windows->specialButton->activeFlag()) << "one mate only";
}

// The family starts in house 1 while the squirrel sleeps in house 2. The id changes with the sleep
// itself; both houses are then refreshed by hand, since the figures are checked without stepping
// the world.
TEST(MateTest, SleepingInAnotherHomeMovesTheMateThere) {
    FamilyTestWorld game;
    House& first = game.AddHouse(1, 0, 20);
    House& second = game.AddHouse(2, 0, 20);
    game.player->haveWife = true;
    game.player->familyHouseId = 1;
    game.player->house = &second;
    game.player->insideHouse = true;
    game.script->SleepButton();
    EXPECT_EQ(game.player->familyHouseId, 2);
    first.HouseStateUpdate();
    second.HouseStateUpdate();
    EXPECT_TRUE(second.wifeObj->activeFlag());
    EXPECT_FALSE(first.wifeObj->activeFlag()) << "the old home no longer shows her";
}

struct OfferCase {
    int store;
    bool offered;
    int storeAfter;
};

// The rows sit on both sides of the limit: 15 is refused and stays 15, 16 is just enough and
// leaves 0, and 20 leaves 4.
TEST(MateTest, TheChildIsOfferedFrom16Of20AndCosts16) {
    const OfferCase cases[] = {{15, false, 15}, {16, true, 0}, {20, true, 4}};
    for (const OfferCase& c : cases) {
        FamilyTestWorld game;
        House& home = game.AddHouse(1, c.store, 20);
        game.player->haveWife = true;
        game.player->familyHouseId = 1;
        game.player->house = &home;
        game.player->insideHouse = true;
        // The refresh works out enableChild from the store and the family's home, so it has to
        // follow the lines that set them.
        home.HouseStateUpdate();
        auto& wife = *home.wifeObj->FindComponent<HouseWife>();
        EXPECT_EQ(wife.enableChild, c.offered) << c.store;
        auto& body = *game.squirrel->FindInChildren<engine::BoxCollider>();
        wife.OnVolumeStay(body);
        const bool shown =
            game.windows->specialButton->activeFlag() && game.windows->specialButtonState == SpecialState::CHILD_CREATE;
        EXPECT_EQ(shown, c.offered) << c.store;
        // Called even when nothing was offered: with 15 in store the method itself has to refuse,
        // leaving the store at 15 and the stage at 0.
        game.script->ChildCreateButton();
        EXPECT_EQ(home.curFood, c.storeAfter) << c.store;
        EXPECT_EQ(game.children->childStage, c.offered ? 1 : 0) << c.store;
        // With the child born the offer is gone.
        game.windows->specialButton->Activate(false);
        // The button was just hidden, so it can be active afterwards only if this call showed it
        // again.
        wife.OnVolumeStay(body);
        if (c.offered) {
            EXPECT_FALSE(game.windows->specialButton->activeFlag()) << c.store;
        }
    }
}

// A store of 20 brings an offer in the test above, so the scene name alone makes the difference.
// It changes after the house was refreshed, so the season has to be respected when the body stays
// in the volume, whatever enableChild says.
TEST(MateTest, NoChildIsOfferedInWinter) {
    FamilyTestWorld game;
    House& home = game.AddHouse(1, 20, 20);
    game.player->haveWife = true;
    game.player->familyHouseId = 1;
    game.player->house = &home;
    game.player->insideHouse = true;
    home.HouseStateUpdate();
    game.windows->levelName = "Winter";
    auto& wife = *home.wifeObj->FindComponent<HouseWife>();
    wife.OnVolumeStay(*game.squirrel->FindInChildren<engine::BoxCollider>());
    EXPECT_FALSE(game.windows->specialButton->activeFlag());
}

// The sleep offer uses the same button, so leaving the mate may clear only her own offer. The
// button stays active from the first half to the second, and only its state changes between the
// two exits.
TEST(MateTest, LeavingTheMateHidesTheOfferUnlessItIsTheSleepButton) {
    FamilyTestWorld game;
    House& home = game.AddHouse(1, 20, 20);
    game.player->house = &home;
    game.player->insideHouse = true;
    auto& wife = *home.wifeObj->FindComponent<HouseWife>();
    auto& body = *game.squirrel->FindInChildren<engine::BoxCollider>();
    game.windows->specialButton->Activate(true);
    game.windows->specialButtonState = SpecialState::SLEEP;
    wife.OnVolumeExit(body);
    EXPECT_TRUE(game.windows->specialButton->activeFlag());
    game.windows->specialButtonState = SpecialState::CHILD_CREATE;
    wife.OnVolumeExit(body);
    EXPECT_FALSE(game.windows->specialButton->activeFlag());
}

// The two distances pin the edge: 120 still shows the figure and 121 does not. With the squirrel
// at x 80 the figure stands at 200 or 201, beyond the ground, which does no harm as it has no
// agent.
TEST(MateTest, AFamilyFigureShowsOnlyWithinTheSpawnRadius) {
    struct Case {
        float distance;
        bool shown;
    };
    for (const Case c : {Case{121, false}, Case{120, true}}) {
        FamilyTestWorld game;
        auto& figure = game.world->CreateObject("FamilyFigure");
        figure.transform().SetPosition(kMiddle + Vector3(c.distance, 0, 0));
        auto& model = game.world->CreateObject("Model", &figure.transform());
        auto& mesh = model.Attach<engine::SkinnedMeshView>();
        auto& animator = model.Attach<engine::Animator>();
        // The icon hangs on the figure beside the model and is a plain mesh, so the script has to
        // reach both kinds of view.
        auto& icon = game.world->CreateObject("Icon", &figure.transform()).Attach<engine::MeshView>();
        figure.Attach<FamilyHideScript>();
        // A little over a second gives the script time to look at the distance again before the
        // result is read.
        game.world.StepSeconds(1.05);
        EXPECT_EQ(mesh.enabled(), c.shown) << c.distance;
        EXPECT_EQ(animator.enabled(), c.shown) << c.distance;
        EXPECT_EQ(icon.enabled(), c.shown) << c.distance;
        // And back once the player comes near.
        game.squirrel->transform().SetPosition(figure.transform().position());
        game.world.StepSeconds(1.05);
        EXPECT_TRUE(mesh.enabled() && animator.enabled() && icon.enabled()) << c.distance;
    }
}

}  // namespace
}  // namespace family_test
