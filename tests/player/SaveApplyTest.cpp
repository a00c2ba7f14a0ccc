/*
 * Checks the round trip between a save and the live player: what a load rebuilds, what
 * BuildSaveRecord collects and when a save is written. Maximum health, the experience goal and the
 * attack are worked out from the level and the worn skin at each load, so applying a save
 * repeatedly must not pile bonuses up. In a game scene the record takes its homes from the scene;
 * in the menu they come from the loaded record. The tests mostly write a file, run a load handler,
 * change the player and then compare a record or the file read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

struct SaveApplyTest : ::testing::Test {
    test::PlayerTestWorld game;
    // Bound while the fixture is constructed, so game has to be declared above it.
    PlayerManager& player = *game.player;
};

// At level 5 the goal is 100 + 4 * 15 = 160, the maximum health 100 + 4 * 10 = 140 and the attack
// 10 + 5 / 3 = 11. The 999s would show up in a test if a load copied them. The saved health of 50
// is a percentage, and a lastHouseId of -1 means no home.
PlayerManager::SaveData LevelFive(int skin) {
    PlayerManager::SaveData r;
    r.level = 5;
    r.curHealth = 50;
    r.maxHealth = 999;  // not read back
    r.maxExp = 999;     // not read back
    r.curSkinSelected = skin;
    r.lastHouseId = -1;
    return r;
}

TEST_F(SaveApplyTest, ALevelFiveSaveGivesTheSameStatisticsEveryTimeItIsApplied) {
    struct Case {
        int skin;
        int maxHealth;
    };
    // Skin 7 adds nothing to the health, while skin 6 adds 100 to the 140 that the level gives.
    for (const Case c : {Case{7, 140}, Case{6, 240}}) {
        game.WriteSave(LevelFive(c.skin));
        game.EnterMenu();
        EXPECT_EQ(player.maxExp, 160);
        EXPECT_EQ(player.maxHealth, 140) << "no skin is worn in the menu";
        EXPECT_EQ(player.attackDamage, 11);
        // Coming back to "Main" is the telling step: statistics added to the old ones instead of
        // rebuilt would have grown by then.
        for (const char* scene : {"Main", "Winter", "Main"}) {
            game.LoadGameScene(scene);
            EXPECT_EQ(player.level, 5) << scene;
            EXPECT_EQ(player.maxExp, 160) << scene;
            EXPECT_EQ(player.maxHealth, c.maxHealth) << scene;
            EXPECT_EQ(player.attackDamage, 11) << scene;
            // The percentage is taken of the maximum with the skin's bonus included, giving 70 of
            // 140 or 120 of 240.
            EXPECT_EQ(player.curHealth, c.maxHealth / 2) << "the saved share of the health";
        }
    }
}

TEST_F(SaveApplyTest, EachSkinsEffectIsCountedOnceAfterAnyNumberOfSceneLoads) {
    struct Case {
        int skin;
        std::function<void(const test::PlayerTestWorld&)> check;
    };
    // Expected values are written as base plus bonus, such as 15 + 7 for the jump. Skin 7 has no
    // row.
    const Case cases[] = {
        {0, [](const auto& g) { EXPECT_FLOAT_EQ(g.move->jumpSpeed, 15 + 7); }},
        {1, [](const auto& g) { EXPECT_FLOAT_EQ(g.player->expMultiplier, 1.15f); }},
        {2,
         [](const auto& g) {
             EXPECT_FLOAT_EQ(g.player->foodChanceInc, 0.05f);
             EXPECT_FLOAT_EQ(g.player->branchChanceInc, 0.05f);
         }},
        {3, [](const auto& g) { EXPECT_EQ(g.player->foodStoreQualityInc, 2); }},
        {4, [](const auto& g) { EXPECT_FALSE(g.player->beastAggressionEnabled); }},
        {5, [](const auto& g) { EXPECT_FLOAT_EQ(g.move->moveSpeed, 10 + 3); }},
        {6,
         [](const auto& g) {
             EXPECT_EQ(g.player->maxHealth, 100 + 100);
             EXPECT_FLOAT_EQ(g.player->attackMultiplier, 1 + 3);
         }},
        {8, [](const auto& g) { EXPECT_FLOAT_EQ(g.player->freezeResist, 0.5f); }},
    };
    for (const Case& c : cases) {
        game.store->curSkinSelected = c.skin;
        // The second load is the one that catches a bonus counted twice: skin 6 would then reach a
        // maximum health of 300 instead of 200.
        for (int load = 1; load <= 2; ++load) {
            game.LoadGameScene("Main");  // no save: nothing resets the statistics in between
            SCOPED_TRACE("skin " + std::to_string(c.skin) + " load " + std::to_string(load));
            c.check(game);
            // Each load builds a new squirrel, so its body and wings have to be given their
            // textures again every time.
            EXPECT_EQ(game.body->material().mainTexture, game.store->skinBodyTextures[c.skin]);
            EXPECT_EQ(game.wings->material().mainTexture, game.store->skinWingsTextures[c.skin]);
        }
    }
}

TEST_F(SaveApplyTest, SwappingSkinsInAGameSceneTakesTheOldEffectOff) {
    game.store->curSkinSelected = 6;
    game.LoadGameScene("Main");
    ASSERT_EQ(player.maxHealth, 200);
    // A swap takes two calls, first the old skin off and then the new one on. Both change the
    // statistics at once, without a scene load.
    player.EquipSkin(6, false);
    player.EquipSkin(1, true);
    EXPECT_EQ(player.maxHealth, 100);
    EXPECT_FLOAT_EQ(player.attackMultiplier, 1);
    EXPECT_FLOAT_EQ(player.expMultiplier, 1.15f);
    EXPECT_EQ(game.store->curSkinSelected, 1);
    EXPECT_EQ(game.body->material().mainTexture, "skin_gray_body");
    // There is no save here, so the next scene learns of the swap from the store's
    // curSkinSelected.
    game.LoadGameScene("Winter");
    EXPECT_EQ(player.maxHealth, 100);
    EXPECT_FLOAT_EQ(player.expMultiplier, 1.15f);
}

TEST_F(SaveApplyTest, HealthTravelsAsAPercentageThroughTheSave) {
    PlayerManager::SaveData level3 = LevelFive(7);
    level3.level = 3;  // maxHealth 120
    game.WriteSave(level3);
    game.LoadGameScene("Main");
    ASSERT_EQ(player.maxHealth, 120);
    player.curHealth = 37;
    const PlayerManager::SaveData record = player.BuildSaveRecord();
    // 37 of 120 is 30.8 percent, cut to 30. Loading turns that into 30 * 120 / 100 = 36, so a
    // round trip can cost a point.
    EXPECT_EQ(record.curHealth, 30);
    EXPECT_EQ(record.maxHealth, 120);
    player.SaveGame();
    game.LoadGameScene("Main");
    EXPECT_EQ(player.curHealth, 36);
}

TEST_F(SaveApplyTest, AGameSceneRecordIsBuiltFromTheLiveState) {
    PlayerManager::SaveData saved = LevelFive(7);
    saved.curQuestId = 4;
    saved.curLanguage = 1;
    saved.goldCornsState = std::vector<bool>{true, false};
    saved.houses = std::vector<PlayerManager::HouseData>{{0, 5, 20, 3, 20, false, 0, true}};
    saved.lastHouseId = 11;
    game.WriteSave(saved);
    game.LoadGameScene("Main", {{0, 20}, {0, 30}});
    // Renamed after the load, so that the home's id differs from its position in the list.
    game.houses[1]->houseId = 11;
    // The scene's home starts with no food; the 5 and the nest of 3 come from the saved home.
    ASSERT_EQ(game.houses[0]->curFood, 5);
    ASSERT_EQ(game.houses[0]->curNest, 3);
    ASSERT_TRUE(game.houses[0]->playerVisited);
    player.house = game.houses[1];
    // The corn goes to the home the player belongs to. Home 0 keeps its 5 although it has room for
    // more, and the total becomes 5 + 25 = 30.
    player.AddCorn(25);
    player.savePos = {1, 2, 3};
    player.thirsty = true;

    const PlayerManager::SaveData r = player.BuildSaveRecord();
    ASSERT_TRUE(r.houses);
    ASSERT_EQ(r.houses->size(), 2u);
    EXPECT_EQ((*r.houses)[0], (PlayerManager::HouseData{0, 5, 20, 3, 20, false, 0, true}));
    EXPECT_EQ((*r.houses)[1].curFood, 25);
    EXPECT_EQ(r.lastHouseId, 11);
    EXPECT_EQ(r.totalCornAmount, 30);
    EXPECT_EQ(r.level, 5);
    EXPECT_TRUE(r.thirsty);
    EXPECT_TRUE(r.haveSavePos);
    EXPECT_FLOAT_EQ(r.savePosY, 2);
    EXPECT_EQ(r.curSkinSelected, 7);
    // The save named no products, so all nine names come from the store's catalogue.
    EXPECT_EQ(r.productName->size(), 9u);
    // Kept for the parts that own them until those exist.
    EXPECT_EQ(r.curQuestId, 4);
    EXPECT_EQ(r.curLanguage, 1);
    EXPECT_EQ(r.goldCornsState, saved.goldCornsState);

    player.house.reset();
    // A position of exactly zero counts as none, which is why haveSavePos turns false.
    player.savePos = {0, 0, 0};
    const PlayerManager::SaveData homeless = player.BuildSaveRecord();
    EXPECT_EQ(homeless.lastHouseId, -1);
    EXPECT_FALSE(homeless.haveSavePos);
}

TEST_F(SaveApplyTest, AMenuRecordWithoutASaveIsFreshWithTheLiveStatistics) {
    game.EnterMenu();
    ASSERT_FALSE(player.haveData);
    // 120 pays the first goal of 100 and leaves 20 towards 115. The level also lifts health from
    // 50 of 100 to 60 of 110.
    player.ExpGain(120);
    player.AddCorn(10);  // no homes in the menu without a record: nothing to fill
    const PlayerManager::SaveData r = player.BuildSaveRecord();
    EXPECT_FALSE(r.houses);
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.curExp, 20);
    EXPECT_EQ(r.maxExp, 115);
    EXPECT_EQ(r.totalExp, 120);
    EXPECT_EQ(r.totalCornAmount, 0);
    // Corn gained for the game is counted even when no home could take it in, while the total
    // stays at 0.
    EXPECT_EQ(r.totalCornForGame, 10);
    EXPECT_EQ(r.maxHealth, 110);
    EXPECT_EQ(r.curHealth, 54);  // 60 of 110
    EXPECT_EQ(r.curQuestId, -1);
    EXPECT_EQ(r.maxGoldCorns, 30);
}

TEST_F(SaveApplyTest, AMenuRecordKeepsTheLoadedRecordAndItsHomes) {
    PlayerManager::SaveData saved = LevelFive(3);
    saved.houses =
        std::vector<PlayerManager::HouseData>{{0, 10, 20, 0, 20, false, 0, false}, {0, 0, 50, 7, 20, false, 0, true}};
    saved.lastHouseId = 1;
    saved.totalCornAmount = 999;
    saved.curQuestId = 2;
    saved.curQuestProgress = 3;
    saved.goldCornsState = std::vector<bool>{false, true};
    saved.rewardedEnable = true;
    saved.curSound = 0.25f;
    saved.productName = std::vector<std::string>{"skin_ace"};
    saved.productState = std::vector<bool>{false};
    game.WriteSave(saved);
    game.EnterMenu();
    EXPECT_EQ(player.totalCornAmount, 999) << "the saved balance holds until the next change";
    // The first change replaces the saved 999 by what the homes hold. The last home, number 1,
    // takes the 45, and 10 + 45 = 55.
    player.AddCorn(45);
    EXPECT_EQ(player.totalCornAmount, 55);
    player.SpendCorn(5);  // the last home pays

    const PlayerManager::SaveData r = player.BuildSaveRecord();
    ASSERT_TRUE(r.houses);
    EXPECT_EQ((*r.houses)[0].curFood, 10);
    EXPECT_EQ((*r.houses)[1].curFood, 40);
    EXPECT_EQ((*r.houses)[1].curNest, 7);
    EXPECT_EQ(r.totalCornAmount, 50);
    // Spending lowers the total but not the amount gained, so this stays at 45.
    EXPECT_EQ(r.totalCornForGame, 45);
    EXPECT_EQ(r.lastHouseId, 1);
    EXPECT_EQ(r.curQuestId, 2);
    EXPECT_EQ(r.curQuestProgress, 3);
    EXPECT_EQ(r.goldCornsState, saved.goldCornsState);
    EXPECT_TRUE(r.rewardedEnable);
    EXPECT_FLOAT_EQ(r.curSound, 0.25f);
    EXPECT_EQ(r.level, 5);
    EXPECT_EQ(r.maxExp, 160);
    EXPECT_EQ(r.curSkinSelected, 3);
    // The saved pair stays as saved; the catalogue's other skins join as owned.
    ASSERT_TRUE(r.productName && r.productState);
    ASSERT_EQ(r.productName->size(), 9u);
    // Compared by name and not by position, so the order in which the missing skins are added does
    // not matter.
    for (std::size_t i = 0; i < r.productName->size(); ++i) {
        EXPECT_EQ((*r.productState)[i], (*r.productName)[i] != "skin_ace") << (*r.productName)[i];
    }
}

TEST_F(SaveApplyTest, PauseAndQuitSaveADeadSquirrelAtItsHomesEntrance) {
    game.LoadGameScene("Main", {{0, 20}});
    // A single point of experience marks the live state, so the file can be recognised as written
    // by the pause.
    player.ExpGain(1);
    game.world->application().NotifyPause(true);
    EXPECT_EQ(game.ReadSave().totalExp, 1);

    auto& entrance = game.world->CreateObject("Entrance");
    entrance.transform().SetPosition({4, 5, 6});
    game.houses[0]->houseEnter = &entrance;
    player.house = game.houses[0];
    player.savePos = {9, 9, 9};
    // Zero health is enough to count as dead, without the flag. The save then takes the entrance
    // of the player's home, z = 6, over the position of 9.
    player.curHealth = 0;
    // Returning from a pause saves as well.
    game.world->application().NotifyPause(false);
    EXPECT_FLOAT_EQ(game.ReadSave().savePosZ, 6);

    player.house.reset();
    player.playerStartPos = {1, 0, 2};
    // The flag alone also counts as dead, even with 10 health. With no home to return to, the
    // start position is saved.
    player.isDead = true;
    player.curHealth = 10;
    game.world->BroadcastQuit();
    const PlayerManager::SaveData r = game.ReadSave();
    EXPECT_FLOAT_EQ(r.savePosX, 1);
    EXPECT_FLOAT_EQ(r.savePosZ, 2);
    EXPECT_TRUE(r.isDead);

    player.isDead = false;
    player.curHealth = 10;
    player.savePos = {7, 7, 7};
    game.world->BroadcastQuit();
    EXPECT_FLOAT_EQ(game.ReadSave().savePosX, 7) << "a living squirrel keeps its position";
}

TEST_F(SaveApplyTest, NothingIsSavedBeforeTheLoadHasCompleted) {
    // No scene has been loaded at this point, so the pause must leave no file; saving here could
    // overwrite a good save with starting values.
    game.world->application().NotifyPause(true);
    EXPECT_EQ(PlayerSaveFiles().Load(game.SaveFolder(), true).record, std::nullopt);
}

TEST_F(SaveApplyTest, AGameSceneLoadRevivesTheDeadAndWakesTheSleeper) {
    PlayerManager::SaveData saved = LevelFive(7);
    saved.isDead = true;
    saved.curHealth = 0;
    saved.sleeping = true;
    saved.maxHungry = 90;
    game.WriteSave(saved);
    // Has to exist before the load, or the line logged during it would be missed.
    engine::LogCapture log;
    game.LoadGameScene("Main");
    EXPECT_FALSE(player.isDead);
    EXPECT_FALSE(player.sleeping);
    // Revival gives half of the maximum health, 140 / 2, as the saved share of 0 would leave the
    // squirrel dead. Hunger comes back at a third, 90 / 3.
    EXPECT_EQ(player.curHealth, 70);
    EXPECT_EQ(player.curHungry, 30);
    EXPECT_TRUE(log.Contains(" level loaded"));
    EXPECT_EQ(std::count(game.achievements.begin(), game.achievements.end(), AchievementsEvent::HOUSE_VISITED), 1);
}

TEST_F(SaveApplyTest, ASaveWithAnAbsurdLevelIsAppliedWithoutRunningAway) {
    PlayerManager::SaveData saved = LevelFive(7);
    saved.level = 2000000000;
    game.WriteSave(saved);
    game.EnterMenu();
    // The level is capped at 100000, where the goal is 100 + 15 * 99999 = 1500085. At the saved
    // level the same sum would be about 30 billion, far beyond a 32-bit int.
    EXPECT_EQ(player.level, 100000);
    EXPECT_GT(player.maxExp, 0);
    EXPECT_GT(player.maxHealth, 0);
}

}  // namespace
