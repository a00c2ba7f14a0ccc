/*
 * Checks when the HUD's eat and pick controls can be used. The first test sets up place, store,
 * reach and mouth directly and calls UpdateButtons itself; the second goes through the door
 * actions and expects them to refresh the control without that call.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

enum class Carry { NOTHING, FOOD, BRANCH };

// One situation and whether eating should be possible in it. A carried branch blocks eating even
// with food in reach or in the store, while carried food allows it anywhere.
struct ButtonCase {
    std::string what;
    bool inside;
    int store;
    bool foodInReach;
    Carry carry;
    bool eat;
};

TEST(ButtonsTest, TheEatControlFollowsFoodInReachTheStoreAndTheMouth) {
    const std::vector<ButtonCase> cases = {
        {"outdoors, nothing", false, 0, false, Carry::NOTHING, false},
        {"outdoors, food in reach", false, 0, true, Carry::NOTHING, true},
        {"outdoors, carrying food", false, 0, false, Carry::FOOD, true},
        {"outdoors, carrying a branch by food", false, 0, true, Carry::BRANCH, false},
        {"home, store holds food", true, 5, false, Carry::NOTHING, true},
        {"home, empty store", true, 0, false, Carry::NOTHING, false},
        {"home, store but carrying a branch", true, 5, false, Carry::BRANCH, false},
        {"home, empty store, carrying food", true, 0, false, Carry::FOOD, true},
    };
    for (const ButtonCase& c : cases) {
        ActionsTestWorld game;
        House& house = game.AddHouse(5, c.store, 20);
        game.player->house = &house;
        game.player->insideHouse = c.inside;
        // Both items lie far apart, and the test body never steps the world, so what is in reach
        // is what the lists are given below.
        ItemScript& food = game.AddItem(Resource::BERRY, 10, Vector3(40, 0, 0));
        ItemScript& branch = game.AddItem(Resource::BRANCH, 3, Vector3(-40, 0, 0));
        if (c.carry != Carry::NOTHING) {
            ItemScript& carried = c.carry == Carry::FOOD ? food : branch;
            // Picking up goes through the real action, so the mouth is filled as in play.
            game.script->items = {&carried.sceneObject()};
            game.script->PickButton();
        }
        if (c.foodInReach) game.script->foods.emplace_back(&food.sceneObject());

        game.script->UpdateButtons();

        EXPECT_EQ(game.eatButton->interactable, c.eat) << c.what;
        // The expectation is read from the script's list after any pick, not from the case.
        EXPECT_EQ(game.pickButton->interactable, !game.script->items.empty()) << c.what;
    }
}

struct DoorCase {
    std::string what;
    int store;
    bool enterAfter;  // leaves, then comes in again
    bool eat;
};

// Going in or out changes what the eat control would do: the store feeds only inside.
TEST(ButtonsTest, EnteringAndLeavingAHomeRefreshTheEatControl) {
    const std::vector<DoorCase> cases = {
        {"in, the store holds food", 5, false, true},
        {"in, the store is empty", 0, false, false},
        {"out again, nothing in reach", 5, true, false},
    };
    for (const DoorCase& c : cases) {
        ActionsTestWorld game;
        House& house = game.AddHouse(5, c.store, 20);
        game.script->UpdateButtons();
        // The control must start off, or the first case could pass without entering having done
        // anything.
        ASSERT_FALSE(game.eatButton->interactable) << c.what;
        game.script->curTargetHouse = &house;

        game.script->EnterHouseButton();
        // With enterAfter set, the squirrel goes in and then out. Checking the control while
        // inside shows that leaving is what turns it off.
        if (c.enterAfter) {
            ASSERT_EQ(game.eatButton->interactable, c.store > 0) << c.what;
            game.script->ExitHouseButton();
        }

        EXPECT_EQ(game.eatButton->interactable, c.eat) << c.what;
    }
}

}  // namespace
}  // namespace actions_test
