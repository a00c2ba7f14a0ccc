/*
 * Follows single items through their life: waiting for the load, rolling to appear, growing in,
 * being carried, dropped or eaten, and coming back or staying away. A test sets up the player,
 * level name and item, calls FinishLoad to let the item start, then steps simulated time and looks
 * at state, mesh and position. The waits are chosen around the spawn interval, so a check falls
 * clearly before or after the moment when the item should change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/WorldTestWorld.h"

namespace {

using Resource = ItemScript::ItemResource;
using State = ItemScript::ItemState;

// All three conditions are needed. An item waiting for the load is already IDLE but has its mesh
// off, and a buried item has its whole object switched off.
bool Present(const ItemScript& item) {
    return item.state() == State::IDLE && item._mesh->enabled() && item.sceneObject().activeInTree();
}

// One roll: the item's own chance, the two bonuses set on the player, and whether the item should
// then appear.
struct ChanceCase {
    std::string what;
    Resource id;
    bool isFood;
    float spawnChance, foodChanceInc, branchChanceInc;
    bool appears;
};

// Chances and bonuses are only 0 or 1, so no result depends on luck. The bonus goes by the
// resource and not by isFood alone: BAD_FOOD is food, yet a food bonus of 1 leaves its chance of 0
// without effect, while a branch bonus of 1 makes it appear.
TEST(ItemSpawnTest, ChanceWithSkinBonusesDecidesTheRoll) {
    const std::vector<ChanceCase> cases = {
        {"no chance never appears", Resource::BERRY, true, 0, 0, 0, false},
        {"certain chance appears", Resource::BERRY, true, 1, 0, 0, true},
        {"food bonus lifts food", Resource::CORN, true, 0, 1, 0, true},
        {"food bonus does not lift a branch", Resource::BRANCH, false, 0, 1, 0, false},
        {"branch bonus lifts a branch", Resource::BRANCH, false, 0, 0, 1, true},
        {"branch bonus does not lift food", Resource::MUSHROOM, true, 0, 0, 1, false},
        {"bad food takes the branch bonus", Resource::BAD_FOOD, true, 0, 0, 1, true},
        {"bad food ignores the food bonus", Resource::BAD_FOOD, true, 0, 1, 0, false},
    };
    for (const ChanceCase& c : cases) {
        test::WorldTestWorld game;
        game.player->foodChanceInc = c.foodChanceInc;
        game.player->branchChanceInc = c.branchChanceInc;
        ItemScript& item = game.AddItem({c.id, c.isFood, c.spawnChance, 2});
        game.FinishLoad();
        // With an interval of 2 the rolls come about 3 s apart, so twenty seconds hold several of
        // them and an absent item has really failed, not just not rolled yet.
        game.world.StepSeconds(20);
        EXPECT_EQ(Present(item), c.appears) << c.what;
        EXPECT_EQ(item.respawned, c.appears) << c.what;
    }
}

TEST(ItemSpawnTest, GrowsBackToItsBaseScaleAtItsHomePosition) {
    test::WorldTestWorld game;
    ItemScript& item = game.AddItem({}, engine::Vector3(3, 0, 4));
    game.FinishLoad();
    game.world.StepSeconds(2);
    ASSERT_TRUE(Present(item));
    EXPECT_FLOAT_EQ(item.transform().scale().x, 1.0f);
    EXPECT_EQ(item.transform().position(), engine::Vector3(3, 0, 4));
    EXPECT_TRUE(item.FindComponent<engine::BoxCollider>()->enabled());
}

// IDLE does not mean visible: before FinishLoad the item is in that state with its mesh off,
// however long it waits.
TEST(ItemSpawnTest, WaitsHiddenUntilTheItemsAreLoaded) {
    test::WorldTestWorld game;
    ItemScript& item = game.AddItem({});
    game.world.StepSeconds(5);
    EXPECT_FALSE(item._mesh->enabled());
    EXPECT_EQ(item.state(), State::IDLE);
    game.FinishLoad();
    game.world.StepSeconds(2);
    EXPECT_TRUE(Present(item));
}

// A failed roll waits spawnInterval and one more second: with interval 2 the rolls come
// about 3 s apart, so a chance raised between two rolls takes effect at the next one.
TEST(ItemSpawnTest, FailedRollsRepeatEverySpawnIntervalPlusOneSecond) {
    test::WorldTestWorld game;
    ItemScript& item = game.AddItem({Resource::BERRY, true, 0, 2});
    game.FinishLoad();
    game.world.StepSeconds(1);  // shrunk away, first roll failed
    ASSERT_EQ(item.state(), State::DISABLED);
    item.spawnChance = 1;
    game.world.StepSeconds(1.8);  // 2.8 s: before the second roll
    EXPECT_EQ(item.state(), State::DISABLED);
    game.world.StepSeconds(1.2);  // 4.0 s: the second roll has come
    // Only asks that the item has left DISABLED, since at 4.0 s it may still be growing in.
    EXPECT_NE(item.state(), State::DISABLED);
}

TEST(ItemSpawnTest, OutsideTheRadiusChecksOncePerSecondWithoutRolling) {
    test::WorldTestWorld game;
    game.player->itemSpawnRadius = 10;
    game.MovePlayer({100, 0, 0});
    ItemScript& item = game.AddItem({});
    game.FinishLoad();
    game.world.StepSeconds(30);
    EXPECT_FALSE(item._mesh->enabled());
    // Distance 9 is inside the radius of 10. The next check comes within a second, which leaves
    // the rest of the 1.5 s for growing in.
    game.MovePlayer({9, 0, 0});
    game.world.StepSeconds(1.5);
    EXPECT_TRUE(Present(item));
}

// Both the home and the place where the item lies count. Dropped at x = 50 it stays, although home
// is out of range, because the player stands beside it. With the player at 200 it is 150 from the
// item and 200 from home, so the item vanishes, and it reappears at home once the player is back
// there.
TEST(ItemSpawnTest, DroppedItemReturnsHomeOnlyAfterThePlayerLeftAndCameBack) {
    test::WorldTestWorld game;
    game.player->itemSpawnRadius = 10;
    ItemScript& item = game.AddItem({});
    game.FinishLoad();
    game.world.StepSeconds(2);
    ASSERT_TRUE(Present(item));

    item.Pick();
    EXPECT_EQ(item.transform().parent(), &game.player->slotToPick->transform());
    game.MovePlayer({50, 0, 0});
    game.world.StepSeconds(3);
    EXPECT_TRUE(Present(item)) << "carried items travel with the player";
    item.Drop();
    const engine::Vector3 lies = item.transform().position();
    EXPECT_NEAR(lies.x, 50, 1e-4);
    EXPECT_NEAR(lies.y, 0.1, 1e-4);
    game.world.StepSeconds(5);
    EXPECT_TRUE(Present(item));
    EXPECT_EQ(item.transform().position(), lies);

    game.MovePlayer({200, 0, 0});  // beyond the radius of both places
    game.world.StepSeconds(3);
    EXPECT_EQ(item.state(), State::DISABLED);
    EXPECT_FALSE(item._mesh->enabled());
    EXPECT_FALSE(item.respawned);
    game.MovePlayer({0, 0, 0});
    game.world.StepSeconds(3);
    EXPECT_TRUE(Present(item));
    EXPECT_EQ(item.transform().position(), engine::Vector3(0));
}

// Respawn moves a carried item back under the drop container at once, before any step. The
// interval is 5, so it is still away after 4 s and back after 7 s. The last two seconds would show
// a leftover second routine hiding or rescaling the item again.
TEST(ItemSpawnTest, RespawnStaysAwayForTheIntervalAndOneRoutineActs) {
    test::WorldTestWorld game;
    ItemScript& item = game.AddItem({Resource::BERRY, true, 1, 5});
    game.FinishLoad();
    game.world.StepSeconds(2);
    ASSERT_TRUE(Present(item));
    item.Pick();
    item.Respawn(false);
    item.Respawn(false);  // a repeated consume leaves one absent routine
    EXPECT_FALSE(item.isExisted);
    EXPECT_EQ(item.transform().parent(), &game.player->slotToDrop->transform());
    game.world.StepSeconds(4);
    EXPECT_EQ(item.state(), State::DISABLED);
    EXPECT_FALSE(item._mesh->enabled());
    game.world.StepSeconds(3);
    EXPECT_TRUE(Present(item));
    game.world.StepSeconds(2);
    EXPECT_TRUE(Present(item));
    EXPECT_FLOAT_EQ(item.transform().scale().x, 1.0f);
}

// Each step takes 0.01 off the scale: 0.5 becomes 0.49 at once and 0.39 after ten frames. Another
// 45 frames would take 0.45, more than is left, so the mesh is off by then. The interval of 100
// keeps the item from returning meanwhile.
TEST(ItemSpawnTest, ChildEatingShrinksFromChildScaleFiveTimesSlower) {
    test::WorldTestWorld game;
    game.children->childPickScale = 0.5f;
    ItemScript& item = game.AddItem({Resource::BERRY, true, 1, 100});
    game.FinishLoad();
    game.world.StepSeconds(2);
    ASSERT_TRUE(Present(item));
    item.ChildPick();
    EXPECT_FLOAT_EQ(item.transform().scale().x, 0.5f);
    item.Respawn(true);  // the first step at once, then one per frame
    EXPECT_NEAR(item.transform().scale().x, 0.49f, 1e-4);
    game.world.Step(10);
    EXPECT_NEAR(item.transform().scale().x, 0.39f, 1e-4);
    game.world.Step(45);
    EXPECT_FALSE(item._mesh->enabled());
}

struct WinterCase {
    std::string what;
    Resource id;
    bool isFood;
    bool returns;
};

// The chance starts at 0, which separates the kinds: food is there anyway, the branch is not.
// Raising it to 1 brings the branch in at its next roll, so every case has a present item to take.
TEST(ItemSpawnTest, WinterFoodTakenStaysAwayWhileBranchesRegrow) {
    const std::vector<WinterCase> cases = {
        {"food", Resource::BERRY, true, false},
        {"bad food", Resource::BAD_FOOD, true, false},
        {"branch", Resource::BRANCH, false, true},
    };
    for (const WinterCase& c : cases) {
        test::WorldTestWorld game;
        game.windows->levelName = "Winter";
        ItemScript& item = game.AddItem({c.id, c.isFood, 0, 1});
        game.FinishLoad();
        game.world.StepSeconds(2);
        EXPECT_EQ(Present(item), c.isFood) << c.what << ": winter food is there without a roll";
        item.spawnChance = 1;
        game.world.StepSeconds(3);
        ASSERT_TRUE(Present(item)) << c.what;
        item.Respawn(false);
        // With an interval of 1 this leaves time for many rolls at a chance of 1, so an item still
        // absent is staying away for good.
        game.world.StepSeconds(30);
        EXPECT_EQ(Present(item), c.returns) << c.what;
    }
}

// The heap is a sibling of the item under the same spot. With one there, the item's whole object
// is switched off; without one, isBurried changes nothing and the item appears as usual.
TEST(ItemSpawnTest, BuriedFoodGoesUnderItsSnowHeapOrElseActsNormally) {
    for (bool withHeap : {true, false}) {
        test::WorldTestWorld game;
        auto& spot = game.world->CreateObject("HeapSpot", &game.player->slotToDrop->transform());
        engine::SceneObject* heapObject = nullptr;
        if (withHeap) {
            heapObject = &game.world->CreateObject("SnowHeap", &spot.transform());
            heapObject->Attach<SnowHeapScript>();
        }
        ItemScript& item = game.AddItem({}, engine::Vector3(0), &spot);
        item.isBurried = true;
        game.FinishLoad();
        game.world.StepSeconds(2);
        EXPECT_EQ(item.sceneObject().activeFlag(), !withHeap);
        EXPECT_EQ(Present(item), !withHeap);
    }
}

}  // namespace
