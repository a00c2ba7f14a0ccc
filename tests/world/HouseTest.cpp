/*
 * Checks what a home does with its food store and nest when an item is dropped, food is eaten from
 * the heap, the player enters, a sleep wears the nest or the display is refreshed. Most tests run
 * a table of cases and build a new world for each row, so no stock, text or recorded quest call
 * carries over. A case sets the home's and player's fields directly, calls one method of the home
 * and then compares the fields, the player's stats, the shown texts and the quest calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/WorldTestWorld.h"

namespace {

using Resource = ItemScript::ItemResource;

// The rows fill these fields by position, so a field added or moved here shifts the meaning of
// every row below it.
struct DropCase {
    std::string what;
    test::ItemSetup item;
    int qualityInc;
    int curFood, maxFood;
    bool haveNest;
    int curNest, nestDurability;
    // Expected.
    int food, totalCornGain;
    bool nest;
    int nestCount, durability;
    std::string nestText;
    std::vector<test::QuestCall> quest;
    bool stored;  // consumed (gone from the pick slot and away) rather than put on the floor
};

// The second number is the item's own amount before bonus and capacity. Corn worth 3 with a bonus
// of 2 reports 3, though 5 go into the store; a branch reports its quality.
const test::QuestCall Drop(Resource id, int v2) { return {QuestEvent::DROP_IN_HOUSE, static_cast<int>(id), v2}; }

TEST(HouseItemDropTest, FoodBadFoodAndBranches) {
    const test::ItemSetup berry{Resource::BERRY, true, 1, 2, 10, 10};
    const test::ItemSetup corn3{Resource::CORN, true, 1, 2, 3, 10};
    const test::ItemSetup bad{Resource::BAD_FOOD, true, 1, 2, 10, 10};
    const test::ItemSetup branch{Resource::BRANCH, false, 1, 2, 10, 7};
    // The store is capped but the running total is not: 15 + 10 is held at 20, while
    // totalCornForGame still grows by 10. The skin bonus counts in both, so corn worth 3 with a
    // bonus of 2 adds 5 to each.
    const std::vector<DropCase> cases = {
        {"food fills the store up to its capacity",
         berry,
         0,
         15,
         20,
         false,
         0,
         0,
         20,
         10,
         false,
         0,
         0,
         "0/20",
         {Drop(Resource::BERRY, 10)},
         true},
        {"skin bonus adds to every food",
         corn3,
         2,
         0,
         20,
         false,
         0,
         0,
         5,
         5,
         false,
         0,
         0,
         "0/20",
         {Drop(Resource::CORN, 3)},
         true},
        {"bad food goes on the floor", bad, 0, 4, 20, false, 0, 0, 4, 0, false, 0, 0, "", {}, false},
        {"branch counts toward a nest",
         branch,
         0,
         0,
         20,
         false,
         18,
         0,
         0,
         0,
         false,
         19,
         0,
         "19/20",
         {Drop(Resource::BRANCH, 7)},
         true},
        {"last branch builds the nest",
         branch,
         0,
         0,
         20,
         false,
         19,
         0,
         0,
         0,
         true,
         0,
         100,
         "100%",
         {Drop(Resource::BRANCH, 7)},
         true},
        {"branch repairs a nest by its quality",
         branch,
         0,
         0,
         20,
         true,
         0,
         50,
         0,
         0,
         true,
         0,
         57,
         "57%",
         {Drop(Resource::BRANCH, 7)},
         true},
        {"repair stops at 100",
         branch,
         0,
         0,
         20,
         true,
         0,
         96,
         0,
         0,
         true,
         0,
         100,
         "100%",
         {Drop(Resource::BRANCH, 7)},
         true},
    };
    for (const DropCase& c : cases) {
        test::WorldTestWorld game;
        game.player->foodStoreQualityInc = c.qualityInc;
        House& house = game.AddHouse(0, c.curFood, c.maxFood);
        house.haveNest = c.haveNest;
        house.curNest = c.curNest;
        house.nestDurability = c.nestDurability;
        house.HouseStateUpdate();
        // The refresh above has already written the nest text. Clearing it shows whether the drop
        // writes it again; for bad food it stays empty.
        game.nestText().clear();
        ItemScript& item = game.AddItem(c.item);
        game.FinishLoad();
        game.world.StepSeconds(2);
        game.Carry(item);
        const int exp = game.player->curExp;

        house.ItemDrop();

        EXPECT_EQ(house.curFood, c.food) << c.what;
        EXPECT_EQ(game.player->totalCornForGame, c.totalCornGain) << c.what;
        EXPECT_EQ(house.haveNest, c.nest) << c.what;
        EXPECT_EQ(house.nest()->enabled(), c.nest) << c.what;
        EXPECT_EQ(house.curNest, c.nestCount) << c.what;
        EXPECT_EQ(house.nestDurability, c.durability) << c.what;
        EXPECT_EQ(game.nestText(), c.nestText) << c.what;
        EXPECT_EQ(game.quest.calls, c.quest) << c.what;
        // Experience is paid for items the home takes in, branches included, and not for bad food
        // put on the floor.
        EXPECT_EQ(game.player->curExp, exp + (c.stored ? game.player->expForCollect : 0)) << c.what;
        // Holds for stored items too: a consumed item is disabled, but it also ends up under
        // slotToDrop and not in the pick slot.
        EXPECT_EQ(item.transform().parent(), &game.player->slotToDrop->transform()) << c.what;
        EXPECT_EQ(item.state() == ItemScript::ItemState::DISABLED, c.stored) << c.what;
        // Bad food carries the isFood flag as well, so the flag alone does not decide; its id has
        // to be ruled out before the collect sound is expected.
        const bool food = c.item.isFood && c.item.id != Resource::BAD_FOOD;
        EXPECT_EQ(game.CollectSounds(), food ? 1u : 0u) << c.what;
    }
}

TEST(HouseItemDropTest, NothingCarriedDoesNothing) {
    // The second round shows that the drop goes by what the squirrel carries and not by what hangs
    // in its pick slot.
    for (bool itemInMouthSlot : {false, true}) {
        test::WorldTestWorld game;
        House& house = game.AddHouse(0, 5, 20);
        ItemScript& berry = game.AddItem({});
        game.FinishLoad();
        game.world.StepSeconds(2);
        if (itemInMouthSlot) berry.Pick();  // lies in the slot, but the squirrel carries nothing
        const int exp = game.player->curExp;

        house.ItemDrop();

        EXPECT_EQ(house.curFood, 5) << itemInMouthSlot;
        EXPECT_EQ(game.player->totalCornForGame, 0) << itemInMouthSlot;
        EXPECT_EQ(game.player->curExp, exp) << itemInMouthSlot;
        EXPECT_TRUE(game.quest.calls.empty()) << itemInMouthSlot;
        EXPECT_EQ(game.CollectSounds(), 0u) << itemInMouthSlot;
        EXPECT_TRUE(berry.isExisted) << itemInMouthSlot;
        EXPECT_EQ(berry.state(), ItemScript::ItemState::IDLE) << itemInMouthSlot;
        // An untouched berry keeps its parent: slotToPick once picked, otherwise slotToDrop, where
        // items hang from the start.
        const engine::SceneObject& holder = itemInMouthSlot ? *game.player->slotToPick : *game.player->slotToDrop;
        EXPECT_EQ(berry.transform().parent(), &holder.transform()) << itemInMouthSlot;
    }
}

struct EatCase {
    std::string what;
    int multiplier;
    int hungry, health, maxHealth;
    int store;
    int hungryAfter, healthAfter, storeAfter;
};

// A bite takes up to 10 from the store and gives each stat that amount times the multiplier. It
// happens when at least one stat's gap is wider than the bite's worth. At multiplier 10 a full
// bite is worth 100, so a hunger gap of exactly 100 is not enough, but a health gap of 115 is:
// health goes from 5 to 105, and hunger, 40 + 100, stops at its maximum of 100.
TEST(HouseEatFromHeapTest, BiteAndMultiplier) {
    const std::vector<EatCase> cases = {
        {"small store eaten whole", 1, 85, 100, 100, 3, 88, 100, 0},
        {"one bite is at most 10", 1, 85, 100, 100, 20, 95, 100, 10},
        {"nothing when both gaps are within a bite", 1, 95, 100, 100, 20, 95, 100, 20},
        {"empty store", 1, 10, 10, 100, 0, 10, 10, 0},
        {"default multiplier waits for a gap of 100", 10, 0, 50, 100, 20, 0, 50, 20},
        {"default multiplier, large health gap", 10, 40, 5, 120, 20, 100, 105, 10},
        {"a multiplier below 1 counts as 1", 0, 85, 100, 100, 3, 88, 100, 0},
    };
    for (const EatCase& c : cases) {
        test::WorldTestWorld game;
        game.player->foodFromHeapMultiplier = c.multiplier;
        game.player->curHungry = c.hungry;
        game.player->curHealth = c.health;
        game.player->maxHealth = c.maxHealth;
        House& house = game.AddHouse(0, c.store, 20);
        house.EatFromHeap();
        EXPECT_EQ(game.player->curHungry, c.hungryAfter) << c.what;
        EXPECT_EQ(game.player->curHealth, c.healthAfter) << c.what;
        EXPECT_EQ(house.curFood, c.storeAfter) << c.what;
        const int taken = c.store - c.storeAfter;
        // Eating from the store starts the squirrel's eating pause (2 s), and only then.
        EXPECT_EQ(game.player->actionPause, taken > 0) << c.what;
        if (taken > 0) {
            EXPECT_FLOAT_EQ(game.script->curActionInterval(), 2.0f) << c.what;
        }
        // The quest hears how much left the store, not how much the stats rose: 10 in the row
        // where health gains 100. Without a bite there is no call at all, not one with zero.
        std::vector<test::QuestCall> quest;
        if (taken > 0) quest.push_back({QuestEvent::FOOD_EATED, 0, taken});
        EXPECT_EQ(game.quest.calls, quest) << c.what;
    }
}

TEST(HouseEatFromHeapTest, ANegativeMaximumHoldsTheStatAtZero) {
    test::WorldTestWorld game;
    game.player->foodFromHeapMultiplier = 1;
    // Capping 0 + 10 at this maximum would give -5, so the result also needs a floor at 0. The
    // bite goes ahead because of health alone.
    game.player->maxHungry = -5;
    game.player->curHungry = 0;
    game.player->curHealth = 10;
    House& house = game.AddHouse(0, 20, 20);
    house.EatFromHeap();
    EXPECT_EQ(house.curFood, 10) << "health was short, so the squirrel ate";
    EXPECT_EQ(game.player->curHungry, 0);
    EXPECT_EQ(game.player->curHealth, 20);
}

struct WearCase {
    std::string what;
    bool entering;  // else a sleep
    int durability;
    bool nestAfter;
    int durabilityAfter;
};

// Durability never ends below zero, and reaching exactly zero already loses the nest: 10 - 15 and
// 15 - 15 both give 0 and no nest.
TEST(HouseNestTest, WearOnEnterAndSleepLosesTheNestAtZero) {
    const std::vector<WearCase> cases = {
        {"entry wears 1", true, 50, true, 49},
        {"entry at 1 loses it", true, 1, false, 0},
        {"sleep wears 15", false, 50, true, 35},
        {"sleep at 10 loses it", false, 10, false, 0},
        {"sleep at exactly 15 loses it", false, 15, false, 0},
    };
    for (const WearCase& c : cases) {
        test::WorldTestWorld game;
        House& house = game.AddHouse(0, 0, 20);
        house.haveNest = true;
        // A nonzero count next to a standing nest, so the case can tell that losing the nest
        // clears it while mere wear leaves it at 5.
        house.curNest = 5;
        house.nestDurability = c.durability;
        if (c.entering) {
            house.Enter();
        } else {
            // The sleep itself is not played; the player's wear per sleep, 15 in these rows, goes
            // straight to the method.
            house.WearNest(game.player->houseDurabilityPerSleep);
        }
        EXPECT_EQ(house.haveNest, c.nestAfter) << c.what;
        EXPECT_EQ(house.nestDurability, c.durabilityAfter) << c.what;
        EXPECT_EQ(house.curNest, c.nestAfter ? 5 : 0) << c.what;
    }
}

TEST(HouseNestTest, EnteringPutsThePlayerInsideAndTellsTheQuest) {
    test::WorldTestWorld game;
    House& house = game.AddHouse(3, 0, 20);
    auto& inside = game.world->CreateObject("Enter");
    inside.transform().SetPosition({7, 8, 9});
    // A position of its own, so that finding the squirrel there can only come from this home's
    // houseEnter.
    house.houseEnter = &inside;
    house.Enter();
    EXPECT_EQ(game.player->house.get(), &house);
    EXPECT_TRUE(house.playerVisited);
    EXPECT_TRUE(game.player->insideHouse);
    EXPECT_EQ(game.script->transform().position(), engine::Vector3(7, 8, 9));
    EXPECT_EQ(game.achievements, std::vector{AchievementsEvent::HOUSE_VISITED});
    // Both numbers are zero although the home's id is 3, so the quest is not told which home was
    // entered.
    EXPECT_EQ(game.quest.calls, (std::vector<test::QuestCall>{{QuestEvent::HOUSE_ENTER, 0, 0}}));
    // Entering also refreshes the nest display, here for a home with no nest and no branches yet.
    EXPECT_EQ(game.nestText(), "0/20");
}

TEST(HouseNestTest, BranchAfterALostNestCountsTowardANewOne) {
    test::WorldTestWorld game;
    House& house = game.AddHouse(0, 0, 20);
    house.haveNest = true;
    // One entry wears off 1, so this nest is lost by the Enter call below and the branch finds a
    // home without one.
    house.nestDurability = 1;
    house.Enter();
    ASSERT_FALSE(house.haveNest);
    ItemScript& branch = game.AddItem({Resource::BRANCH, false});
    game.FinishLoad();
    game.world.StepSeconds(2);
    game.Carry(branch);
    house.ItemDrop();
    EXPECT_EQ(house.curNest, 1);
    EXPECT_EQ(game.nestText(), "1/20");
}

struct HeapCase {
    std::string what;
    int curFood, maxFood;
    bool shown;
    float scale, tile;
    std::string text;
};

// The expected sizes fit a straight line over the fill share: scale 0.2 + 0.7 × share and tiling
// 0.2 + 0.8 × share, so half full gives 0.55 and 0.6. The share is held at 1 for 25 of 20, while
// the text keeps the true count.
TEST(HouseStateUpdateTest, HeapScaleAndTilingFollowTheStore) {
    const std::vector<HeapCase> cases = {
        {"empty", 0, 20, false, 0, 0, ""},
        {"half", 10, 20, true, 0.55f, 0.6f, "10/20"},
        {"full", 20, 20, true, 0.9f, 1.0f, "20/20"},
        {"over full is drawn full", 25, 20, true, 0.9f, 1.0f, "25/20"},
    };
    for (const HeapCase& c : cases) {
        test::WorldTestWorld game;
        House& house = game.AddHouse(0, c.curFood, c.maxFood);
        house.HouseStateUpdate();
        engine::SceneObject& heap = *house.foodHeap();
        EXPECT_EQ(heap.activeFlag(), c.shown) << c.what;
        EXPECT_EQ(game.player->foodHeapBillboard->activeFlag(), c.shown) << c.what;
        EXPECT_EQ(game.player->foodHeapText->text, c.text) << c.what;
        // An empty store hides the heap, and its scale and tiling are not checked; the zeros in
        // that row are no expectation.
        if (!c.shown) continue;
        EXPECT_NEAR(heap.transform().scale().x, c.scale, 1e-5) << c.what;
        const auto& tiling = heap.FindComponent<engine::MeshView>()->material().mainTextureTiling;
        EXPECT_NEAR(tiling.x, c.tile, 1e-5) << c.what;
        EXPECT_NEAR(tiling.y, c.tile, 1e-5) << c.what;
    }
}

TEST(HouseStateUpdateTest, MateChildActionNeedsTheFoodForChildShareInTheFamilyHome) {
    struct Case {
        int curFood, houseId;
        bool enabled;
    };
    // With a capacity of 20, 16 is enough (0.8) and 15 is not (0.75). The full store in home 1
    // still fails because the family lives in home 0, so both conditions must hold.
    for (const Case& c : {Case{16, 0, true}, Case{15, 0, false}, Case{20, 1, false}}) {
        test::WorldTestWorld game;
        game.player->familyHouseId = 0;
        House& house = game.AddHouse(c.houseId, c.curFood, 20);
        game.player->house = &house;
        house.HouseStateUpdate();
        EXPECT_EQ(house.wifeObj->FindComponent<HouseWife>()->enableChild, c.enabled)
            << c.curFood << " in home " << c.houseId;
    }
}

TEST(HouseStateUpdateTest, MateAndChildFiguresShowInTheFamilyHomeOnly) {
    struct Case {
        std::string level;
        bool haveWife;
        int houseId, childStage;
        bool mate, kid;
    };
    // Neighbouring rows differ in one thing at a time: the first two in the level, where "Main"
    // hides the child despite its stage of 1, the next two in the home.
    const std::vector<Case> cases = {
        {"Main", true, 0, 1, true, false},
        {"Winter", true, 0, 1, true, true},
        {"Winter", true, 1, 1, false, false},
        {"Winter", false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        test::WorldTestWorld game;
        game.windows->levelName = c.level;
        game.player->haveWife = c.haveWife;
        game.children->childStage = c.childStage;
        House& house = game.AddHouse(c.houseId, 0, 20);
        house.HouseStateUpdate();
        EXPECT_EQ(house.wifeObj->activeFlag(), c.mate) << c.level << c.houseId;
        // The mate's billboard follows the figure in each row, so the two must be switched
        // together.
        EXPECT_EQ(game.player->wifeBillboard->activeFlag(), c.mate) << c.level << c.houseId;
        EXPECT_EQ(house.kid()->activeFlag(), c.kid) << c.level << c.houseId;
    }
}

}  // namespace
