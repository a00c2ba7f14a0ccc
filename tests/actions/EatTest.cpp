/*
 * Checks what one press of the eat button changes: the squirrel's hunger and health, the reach
 * lists, the quest calls, the achievements and the eating pause. Each test builds its own world,
 * sets hunger and the food at hand, calls EatButton once and reads the results from the player,
 * the script and the recorders. Items have to be grown with GrowItems before they count as food in
 * reach. Together the tests fix where the food comes from: the carried item goes before others in
 * reach, and the home's heap serves when nothing is in reach.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

// One meal. The quality is added to hunger and health alike, and each stops at 0 or 100 by itself.
// The restored value is the change in hunger that took place, not the quality: 95 + 10 stops at
// 100 and gives 5, and 10 - 20 stops at 0 and gives -10.
struct EatCase {
    std::string what;
    Resource id;
    int quality;
    int hungry, health;
    int hungryAfter, healthAfter, restored;
};

TEST(EatTest, FoodInReachRestoresHungerAndHealth) {
    const std::vector<EatCase> cases = {
        {"berry", Resource::BERRY, 10, 50, 50, 60, 60, 10},
        {"restored is capped at what was missing", Resource::MUSHROOM, 10, 95, 50, 100, 60, 5},
        {"health is capped at its maximum", Resource::CORN, 10, 50, 95, 60, 100, 10},
        {"bad food at full health", Resource::BAD_FOOD, -20, 100, 100, 80, 80, -20},
        {"bad food never takes satiety below 0", Resource::BAD_FOOD, -20, 10, 100, 0, 80, -10},
    };
    for (const EatCase& c : cases) {
        ActionsTestWorld game;
        ItemScript& food = game.AddItem(c.id, c.quality);
        game.GrowItems();
        // Without food in reach every check below would fail for a reason unrelated to eating, so
        // the case stops here.
        ASSERT_EQ(game.script->foods.size(), 1u) << c.what;
        game.player->curHungry = c.hungry;
        game.player->curHealth = c.health;
        // Read before the press, so the later check measures the gain alone. Bad food earns the
        // same expForEat as good food.
        const int exp = game.player->curExp;

        game.script->EatButton();

        EXPECT_EQ(game.player->curHungry, c.hungryAfter) << c.what;
        EXPECT_EQ(game.player->curHealth, c.healthAfter) << c.what;
        const std::vector<QuestCall> quest = {{QuestEvent::FOOD_EATED, static_cast<int>(c.id), c.restored}};
        EXPECT_EQ(game.quest.calls, quest) << c.what;
        EXPECT_EQ(game.achievements, std::vector{AchievementsEvent::FOOD_EATED}) << c.what;
        EXPECT_EQ(game.player->curExp, exp + game.player->expForEat) << c.what;
        EXPECT_TRUE(game.player->actionPause) << c.what;
        EXPECT_TRUE(game.animator->GetFlag("eat")) << c.what;
        EXPECT_TRUE(game.script->foods.empty()) << c.what;
        EXPECT_TRUE(game.script->items.empty()) << c.what;
        EXPECT_FALSE(game.script->picked) << c.what;
        // The eaten item is disabled but still there, so the reference taken from AddItem can be
        // read after the meal.
        EXPECT_EQ(food.state(), ItemScript::ItemState::DISABLED) << c.what;
        EXPECT_EQ(game.script->poisonParticle->isPlaying(), c.id == Resource::BAD_FOOD) << c.what;
    }
}

TEST(EatTest, TheCarriedFoodIsEatenBeforeAnotherInReach) {
    ActionsTestWorld game;
    ItemScript& carried = game.AddItem(Resource::BERRY, 10);
    ItemScript& other = game.AddItem(Resource::MUSHROOM, 5);
    game.GrowItems();
    // Only the berry is left in the list, so the pick has to take it whatever order the two items
    // came into reach.
    game.script->items = {&carried.sceneObject()};
    game.script->PickButton();
    ASSERT_TRUE(game.script->picked);
    // The mushroom is put first on purpose: eating simply the front of the list would take it and
    // report 5 instead of the berry's 10.
    game.script->foods = {&other.sceneObject(), &carried.sceneObject()};
    game.player->curHungry = 50;

    game.script->EatButton();

    // Only the last call is compared, because the pick came before the meal in the same world.
    EXPECT_EQ(game.quest.calls.back(), (QuestCall{QuestEvent::FOOD_EATED, static_cast<int>(Resource::BERRY), 10}));
    EXPECT_FALSE(game.script->picked);
    EXPECT_EQ(game.script->pickedItemObj.get(), nullptr);
    EXPECT_EQ(carried.state(), ItemScript::ItemState::DISABLED);
    EXPECT_EQ(other.state(), ItemScript::ItemState::IDLE);
    EXPECT_EQ(game.script->foods.size(), 1u);
}

TEST(EatTest, InsideAHomeWithoutFoodInReachEatsFromTheHeap) {
    ActionsTestWorld game;
    House& house = game.AddHouse(1, 15, 20);
    game.player->house = &house;
    game.player->insideHouse = true;
    game.player->foodFromHeapMultiplier = 1;
    // Starting from 0 leaves room for the whole portion, so the 10 reported below is not cut by
    // the cap at 100. The call has 0 where a meal from an item passes the item's id.
    game.player->curHungry = 0;
    game.script->EatButton();
    EXPECT_EQ(house.curFood, 5);
    EXPECT_EQ(game.quest.calls, std::vector<QuestCall>({{QuestEvent::FOOD_EATED, 0, 10}}));
    EXPECT_TRUE(game.player->actionPause) << "the heap starts the squirrel's own eating pause";
}

TEST(EatTest, NothingHappensInTheAir) {
    ActionsTestWorld game;
    game.AddItem(Resource::BERRY, 10);
    game.GrowItems();
    // A grown berry and hunger at 50 are enough for a meal on the ground, so an unchanged 50 has
    // to come from hitGround being false.
    auto& move = game.script->sceneObject().Attach<PlayerMove>();
    move.hitGround = false;
    game.player->curHungry = 50;
    game.script->EatButton();
    EXPECT_EQ(game.player->curHungry, 50);
    EXPECT_TRUE(game.quest.calls.empty());
}

}  // namespace
}  // namespace actions_test
