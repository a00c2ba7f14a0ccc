/*
 * Checks how the actions script follows the items in reach and how its pick button takes one and
 * puts it down. Each test builds a fresh ActionsTestWorld, adds items, lets them grow, then
 * presses the script's buttons directly and reads back the script, the item and the house. The
 * same button picks when nothing is held and drops when something is, so the order of presses
 * matters.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

TEST(ReachTest, TheTriggerKeepsTheListsAndThePickButton) {
    ActionsTestWorld game;
    ItemScript& berry = game.AddItem(Resource::BERRY, 10);
    ItemScript& branch = game.AddItem(Resource::BRANCH, 3);
    game.AddItem(Resource::CORN, 10, Vector3(30, 0, 0));  // out of reach
    game.GrowItems();
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;
    EXPECT_EQ(game.script->foods, (Objects{&berry.sceneObject()}));
    EXPECT_EQ(game.script->items, (Objects{&berry.sceneObject(), &branch.sceneObject()}));
    EXPECT_TRUE(game.pickButton->interactable);
    EXPECT_TRUE(game.eatButton->interactable);

    berry.transform().SetPosition(Vector3(0, 0, 30));
    branch.transform().SetPosition(Vector3(0, 0, -30));
    // The lists and buttons are updated while the world runs, so the two moves above can be
    // checked after these frames.
    game.world.Step(3);
    EXPECT_TRUE(game.script->foods.empty());
    EXPECT_TRUE(game.script->items.empty());
    EXPECT_FALSE(game.pickButton->interactable);
    EXPECT_FALSE(game.eatButton->interactable);
}

TEST(PickDropTest, PickThenPutDownOutdoors) {
    ActionsTestWorld game;
    ItemScript& branch = game.AddItem(Resource::BRANCH, 3);
    game.GrowItems();

    game.script->PickButton();
    EXPECT_TRUE(game.script->picked);
    EXPECT_EQ(game.script->pickedItem.get(), &branch);
    EXPECT_EQ(game.script->pickedItemObj.get(), &branch.sceneObject());
    EXPECT_EQ(branch.transform().parent(), &game.player->slotToPick->transform());
    EXPECT_FALSE(game.eatButton->interactable) << "a branch in the mouth is not food";

    game.script->PickButton();
    EXPECT_FALSE(game.script->picked);
    EXPECT_EQ(game.script->pickedItemObj.get(), nullptr);
    EXPECT_EQ(branch.transform().parent(), &game.player->slotToDrop->transform());
    EXPECT_EQ(game.script->items.size(), 1u) << "put down at the feet, still in reach";
}

// The home starts with 5 food. A berry worth 7 gives 5 + 7 = 12 and leaves the nest at 0; a branch
// of quality 4 leaves the food at 5 and adds 1 to the nest, not 4.
struct DropCase {
    Resource id;
    int value;  // points of a food, quality of a branch
    int foodAfter, curNestAfter;
};

TEST(PickDropTest, DroppingInsideAHomeGoesIntoTheHome) {
    const std::vector<DropCase> cases = {
        {Resource::BERRY, 7, 12, 0},
        {Resource::BRANCH, 4, 5, 1},
    };
    for (const DropCase& c : cases) {
        ActionsTestWorld game;
        ItemScript& item = game.AddItem(c.id, c.value);
        game.GrowItems();
        House& house = game.AddHouse(2, 5, 20);
        game.script->PickButton();
        // Stops here if nothing was picked, since the next press would then pick instead of drop.
        ASSERT_TRUE(game.script->picked);
        game.script->curTargetHouse = &house;
        game.script->EnterHouseButton();
        // Forgets the reports of the earlier steps, so the exact comparison below covers the drop
        // alone.
        game.quest.calls.clear();

        game.script->PickButton();

        const std::vector<QuestCall> quest = {{QuestEvent::DROP_IN_HOUSE, static_cast<int>(c.id), c.value}};
        EXPECT_EQ(game.quest.calls, quest);
        EXPECT_EQ(house.curFood, c.foodAfter);
        EXPECT_EQ(house.curNest, c.curNestAfter);
        EXPECT_FALSE(game.script->picked);
        EXPECT_TRUE(game.script->items.empty()) << "the home took the item out of reach";
        EXPECT_EQ(item.state(), ItemScript::ItemState::DISABLED);
    }
}

}  // namespace
}  // namespace actions_test
