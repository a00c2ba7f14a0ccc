/*
 * Exercises the item manager's record of eaten items, picked ice acorns and curDigged: how it is
 * gathered, handed over and applied to a scene. A test puts a record in with LoadData or builds
 * objects, then calls Load with a scene by hand and reads the flags or meshes. Order matters here:
 * the level name, the scene's objects and the record are all in place before Load runs. A record
 * taken from one world and loaded into a fresh one plays the part of a game restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/interface/WindowStore.h"
#include "tests/world/WorldTestWorld.h"

namespace {

using Resource = ItemScript::ItemResource;

// The winter scene's food and ice acorns, built under their fixed parents.
struct WinterScene {
    explicit WinterScene(test::WorldTestWorld& game, int foods = 3, int corns = 2) {
        game.windows->levelName = "Winter";
        // The spawn chance is 0 and the interval 1, so food that shows up here owes it to the
        // winter rule and not to a lucky roll.
        for (int i = 0; i < foods; ++i)
            items.push_back(&game.AddItem({Resource::BERRY, true, 0, 1}, engine::Vector3(i, 0, 0)));
        auto& root = game.world->CreateObject("IceCorns");
        for (int i = 0; i < corns; ++i) {
            corns_.push_back(&game.world->CreateObject("IceCorn", &root.transform()).Attach<IceCornScript>());
        }
    }
    std::vector<ItemScript*> items;
    std::vector<IceCornScript*> corns_;
};

// Plays a first session and returns its record by value, so the record outlives the world it came
// from. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value; value_or then keeps a missing record from throwing.
ItemManager::SaveDataClass EatSecondAndPickFirstCorn() {
    test::WorldTestWorld game;
    WinterScene scene(game);
    game.items->curDigged = 4;
    game.items->Load(engine::Scene{"Winter", 3, 1}, engine::LoadMode::Single);
    game.world.StepSeconds(2);
    scene.items[1]->Respawn(false);
    scene.corns_[0]->isPicked = true;
    std::optional<ItemManager::SaveDataClass> record = game.items->SaveData();
    EXPECT_TRUE(record.has_value());
    return record.value_or(ItemManager::SaveDataClass{});
}

// The two lists have opposite senses: eating the second item turns its flag false, while picking
// the first acorn turns its flag true.
TEST(ItemManagerTest, WinterRecordHoldsEachItemAndIceAcornInOrder) {
    const ItemManager::SaveDataClass record = EatSecondAndPickFirstCorn();
    EXPECT_EQ(record.isItemExists, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(record.isIceCornPicked, (std::vector<bool>{true, false}));
    EXPECT_EQ(record.curDigged, 4);
}

TEST(ItemManagerTest, FoodEatenThisWinterStaysAwayAfterARestartUntilTheSeasonChanges) {
    const ItemManager::SaveDataClass record = EatSecondAndPickFirstCorn();
    for (bool seasonChanged : {false, true}) {
        test::WorldTestWorld game;
        game.items->LoadData(record);
        EXPECT_EQ(game.items->curDigged, 4);
        game.seasons->isSeasonChanged = seasonChanged;
        WinterScene scene(game);
        game.items->Load(engine::Scene{"Winter", 3, 1}, engine::LoadMode::Single);
        ASSERT_TRUE(game.items->dataLoadComplete);
        // Five seconds is well beyond the interval of 1, so food still missing now is held back by
        // the record and is not merely waiting.
        game.world.StepSeconds(5);
        EXPECT_TRUE(scene.items[0]->_mesh->enabled());
        EXPECT_EQ(scene.items[1]->_mesh->enabled(), seasonChanged) << seasonChanged;
        EXPECT_TRUE(scene.items[2]->_mesh->enabled());
        EXPECT_TRUE(scene.corns_[0]->isPicked);
        EXPECT_FALSE(scene.corns_[1]->isPicked);
    }
}

// The level name is not set to Winter, so the later curDigged of 9 does not reach the saved
// record, which still says 2.
TEST(ItemManagerTest, OutsideTheWinterSceneTheLoadedRecordGoesBackUnchanged) {
    test::WorldTestWorld game;
    EXPECT_FALSE(game.items->SaveData().has_value());
    ItemManager::SaveDataClass record;
    record.isItemExists = std::vector<bool>{false};
    record.curDigged = 2;
    game.items->LoadData(record);
    game.items->curDigged = 9;
    EXPECT_EQ(game.items->SaveData(), record);
}

TEST(ItemManagerTest, MenuCountsTheIceAcornsAndShowsTheCounter) {
    test::WorldTestWorld game;
    ItemManager::SaveDataClass record;
    record.isIceCornPicked = std::vector<bool>{true, false, true, true, false};
    game.items->LoadData(record);
    game.windows->levelName = "Menu";
    game.items->Load(engine::Scene{"Menu", 1, 1}, engine::LoadMode::Single);
    EXPECT_EQ(game.items->curIceCorns, 3);
    EXPECT_EQ(game.menu->iceCornAmountText->text, " 3/20");
    EXPECT_TRUE(game.items->dataLoadComplete);
}

TEST(ItemManagerTest, AllIceAcornsGrantTheIceSkinAndTheAchievement) {
    test::WorldTestWorld game;
    auto& store = game.world->CreateObject("WindowStore").Attach<WindowStore>();
    game.windows->windowStore = &store;
    store.skinsState["skin_ice"] = false;
    game.items->curIceCorns = 20;
    game.items->Load(engine::Scene{"Main", 2, 1}, engine::LoadMode::Single);
    EXPECT_TRUE(store.skinsState["skin_ice"]);
    EXPECT_EQ(game.achievements, std::vector{AchievementsEvent::ICE_CORN});
}

// One flag meets two items: the first item is gone, the second has no flag and stays. Four flags
// meet two acorns: the first two are used and the rest have no acorn to go to.
TEST(ItemManagerTest, SavedListOfAnotherLengthAppliesItsCommonPart) {
    test::WorldTestWorld game;
    ItemManager::SaveDataClass record;
    record.isItemExists = std::vector<bool>{false};
    record.isIceCornPicked = std::vector<bool>{true, true, true, true};
    game.items->LoadData(record);
    WinterScene scene(game, 2, 2);
    game.items->Load(engine::Scene{"Winter", 3, 1}, engine::LoadMode::Single);
    EXPECT_TRUE(game.items->dataLoadComplete);
    EXPECT_FALSE(scene.items[0]->isExisted);
    EXPECT_TRUE(scene.items[1]->isExisted);
    EXPECT_TRUE(scene.corns_[0]->isPicked && scene.corns_[1]->isPicked);
    EXPECT_EQ(game.menu->errorText->text, "");
}

}  // namespace
