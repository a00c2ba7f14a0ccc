/*
 * Checks the family actions: taking a mate, having a child, and what the child's state does to the
 * squirrel and the reverse. The mate and child buttons work on the player's current home, so those
 * tests set it first. Taking a mate is split in two, with the bond recorded at once and the move
 * into the home left to the end of a pause. The remaining tests set the child manager's state by
 * hand and look at the effect.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

TEST(FamilyTest, TakingAMateEntersTheHomeOnlyAfterThePause) {
    ActionsTestWorld game;
    House& house = game.AddHouse(8, 0, 20);
    game.player->house = &house;
    game.player->wifeObjs = &game.world->CreateObject("WifeCandidates");
    game.windows->specialButton->Activate(true);

    game.script->FamilyCreateButton();
    EXPECT_TRUE(game.player->haveWife);
    EXPECT_EQ(game.player->familyHouseId, 8);
    EXPECT_EQ(game.QuestEvents(), std::vector{QuestEvent::HAVE_WIFE});
    EXPECT_FALSE(game.SpecialButtonShown());

    // The pause lasts about one second: at 0.9 the squirrel is still outside, and at 1.1 it has
    // entered.
    game.world.StepSeconds(0.9);
    EXPECT_FALSE(game.player->insideHouse);
    EXPECT_TRUE(game.player->wifeObjs);

    game.world.StepSeconds(0.2);
    EXPECT_TRUE(game.player->insideHouse);
    // The handle turns false once the object it refers to has been destroyed.
    EXPECT_FALSE(game.player->wifeObjs) << "the candidates are gone";
    EXPECT_FALSE(game.player->actionPause);
    EXPECT_EQ(game.QuestEvents(), (std::vector{QuestEvent::HAVE_WIFE, QuestEvent::HOUSE_ENTER}));
}

struct ChildCase {
    std::string what;
    int store;
    int capacity;
    int childStage;
    bool born;
    int storeAfter;
};

TEST(FamilyTest, AChildCostsTheStoresShareAndOnlyOneIsBorn) {
    // A child needs a store of at least 80% of the capacity, compared without rounding, and then
    // takes that share cut to a whole number. For 33 the share is 26.4, so 26 is refused, while 27
    // passes, pays 26 and leaves 1.
    const std::vector<ChildCase> cases = {
        {"full enough", 18, 20, 0, true, 2},
        {"exactly enough", 16, 20, 0, true, 0},
        {"too little food", 15, 20, 0, false, 15},
        {"a child already exists", 20, 20, 1, false, 20},
        // The share is 26.4 and 8.8: a store at the share cut to a whole number is short.
        {"26 of 33 is short of the share", 26, 33, 0, false, 26},
        {"27 of 33 holds the share and pays 26", 27, 33, 0, true, 1},
        {"8 of 11 is short of the share", 8, 11, 0, false, 8},
        {"9 of 11 holds the share and pays 8", 9, 11, 0, true, 1},
    };
    for (const ChildCase& c : cases) {
        ActionsTestWorld game;
        House& house = game.AddHouse(9, c.store, c.capacity);
        game.player->house = &house;
        // A stage other than 0 means there is a child already; that case has a full store, so food
        // cannot be the reason for the refusal.
        game.children->childStage = c.childStage;

        game.script->ChildCreateButton();

        EXPECT_EQ(house.curFood, c.storeAfter) << c.what;
        EXPECT_EQ(game.children->childStage, c.born ? 1 : c.childStage) << c.what;
        // A refused press must leave no trace: no pause, no event, no achievement and no food
        // taken.
        EXPECT_EQ(game.player->actionPause, c.born) << c.what;
        const auto quest = c.born ? std::vector{QuestEvent::HAVE_CHILD} : std::vector<QuestEvent>{};
        EXPECT_EQ(game.QuestEvents(), quest) << c.what;
        const auto achieved =
            c.born ? std::vector{AchievementsEvent::FAMILY_CREATED} : std::vector<AchievementsEvent>{};
        EXPECT_EQ(game.achievements, achieved) << c.what;
    }
}

TEST(FamilyTest, DeathDisablesThePresentChild) {
    ActionsTestWorld game;
    game.children->childStage = 2;
    // Pins the state before the blow, so that DISABLED afterwards can only come from the death.
    ASSERT_EQ(game.children->state, ChildScript::ChildState::FOLLOWING);
    game.script->Damage(1000, false);
    EXPECT_EQ(game.children->state, ChildScript::ChildState::DISABLED);
    // Only the first death disables the child: a second one leaves its state alone.
    game.children->state = ChildScript::ChildState::FOLLOWING;
    game.script->Damage(1000, false);
    EXPECT_EQ(game.children->state, ChildScript::ChildState::FOLLOWING);
}

TEST(FamilyTest, NoEatingWhileTheChildRidesOnTheBack) {
    ActionsTestWorld game;
    game.AddItem(Resource::BERRY, 10);
    game.GrowItems();
    // Shows first that the berry alone enables the control, so the riding child is what turns it
    // off below.
    ASSERT_TRUE(game.eatButton->interactable);
    game.children->state = ChildScript::ChildState::BACK_SITTING;
    game.script->UpdateButtons();
    EXPECT_FALSE(game.eatButton->interactable);
}

}  // namespace
}  // namespace actions_test
