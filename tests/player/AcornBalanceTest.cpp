/*
 * Runs one table of add and spend cases against two kinds of store: the houses of a loaded game
 * scene, and the home entries of a saved record when no scene is loaded. Both runs go through the
 * same helper and compare the food left in each home, so the two paths have to share one
 * distribution rule. The remaining tests cover the cached total, the change signal and a last home
 * index outside the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/player/PlayerTestWorld.h"

namespace {

enum class Op { ADD, SPEND };

struct BalanceCase {
    std::string what;
    Op op;
    int amount;
    std::vector<test::HomeSetup> homes;
    int last;  // index of the last home entered, -1 for none
    // Food left in each home, in the same order as homes.
    std::vector<int> expected;
};

const std::vector<BalanceCase>& Cases() {
    // Home pairs are current food, then capacity. In the third case 15 are added with the second
    // home last: it takes 10 to reach 100, and the other 5 go to the first. Spending 30 from 10, 5
    // and 100 takes 10, then 5, then 15, which leaves 85.
    static const std::vector<BalanceCase> cases = {
        {"add fills the last home, then the others", Op::ADD, 50, {{90, 100}, {0, 40}}, 0, {100, 40}},
        {"add beyond every store is lost", Op::ADD, 50, {{90, 100}, {20, 40}}, 0, {100, 40}},
        {"add starts with the last home wherever it is", Op::ADD, 15, {{0, 40}, {90, 100}}, 1, {5, 100}},
        {"add without a last home goes in order", Op::ADD, 30, {{15, 20}, {0, 40}}, -1, {20, 25}},
        {"spend from the last home only", Op::SPEND, 30, {{50, 100}, {7, 40}}, 0, {20, 7}},
        {"spend then from the homes in order", Op::SPEND, 30, {{10, 100}, {5, 40}, {100, 100}}, 0, {0, 0, 85}},
        {"spend more than all stores empties them", Op::SPEND, 500, {{10, 100}, {5, 40}}, 1, {0, 0}},
        {"spend without a last home goes in order", Op::SPEND, 12, {{10, 100}, {5, 40}}, -1, {0, 3}},
    };
    return cases;
}

void Apply(PlayerManager& p, const BalanceCase& c) {
    if (c.op == Op::ADD) {
        p.AddCorn(c.amount);
    } else {
        p.SpendCorn(c.amount);
    }
}

TEST(AcornBalanceTest, GameSceneStoresAreTheScenesHomes) {
    for (const BalanceCase& c : Cases()) {
        test::PlayerTestWorld game;
        game.LoadGameScene("Main", c.homes);
        // With -1 the cast would give a huge index, so house is left unset here.
        if (c.last >= 0) game.player->house = game.houses[static_cast<std::size_t>(c.last)];
        Apply(*game.player, c);
        std::vector<int> food;
        for (House* h : game.houses) food.push_back(h->curFood);
        EXPECT_EQ(food, c.expected) << c.what;
    }
}

TEST(AcornBalanceTest, MenuStoresAreTheRecordsHomes) {
    for (const BalanceCase& c : Cases()) {
        test::PlayerTestWorld game;
        PlayerManager::SaveData record;
        // The optional list must hold a vector before homes can be pushed into it.
        record.houses.emplace();
        for (const auto& h : c.homes) record.houses->push_back({0, h.curFood, h.maxFood, 0, 20, false, 0, false});
        record.lastHouseId = c.last;  // in "Menu" a position among the record's homes
        game.player->loadedData = record;
        Apply(*game.player, c);
        std::vector<int> food;
        for (const auto& h : *game.player->loadedData->houses) food.push_back(h.curFood);
        EXPECT_EQ(food, c.expected) << c.what;
    }
}

TEST(AcornBalanceTest, AddCornCountsEverythingAndAnnouncesOnlyAChangedBalance) {
    test::PlayerTestWorld game;
    game.LoadGameScene("Main", {{90, 100}, {20, 40}});
    PlayerManager& p = *game.player;
    p.UpdateTotalCorn();
    ASSERT_EQ(p.totalCornAmount, 110);
    int raised = 0;
    Connection listening = p.FoodAmountChanged.Connect([&](PlayerManager& sender) {
        EXPECT_EQ(&sender, &p);
        ++raised;
    });
    // Only 10 + 20 fit, so the balance goes from 110 to 140 while the game count takes all 50.
    p.AddCorn(50);
    EXPECT_EQ(p.totalCornAmount, 140);
    EXPECT_EQ(p.totalCornForGame, 50) << "the lost acorns count for the leaderboard too";
    EXPECT_EQ(raised, 1);
    p.AddCorn(5);  // every store is full
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(p.totalCornForGame, 55);
    // The stores now fall to 100 and rise to 101; raised stays at 1 because the handler is
    // disconnected.
    listening.Reset();
    p.SpendCorn(40);
    p.AddCorn(1);
    EXPECT_EQ(raised, 1);
}

TEST(AcornBalanceTest, SpendCornLeavesTheBalanceToTheCaller) {
    test::PlayerTestWorld game;
    game.LoadGameScene("Main", {{30, 100}});
    PlayerManager& p = *game.player;
    p.UpdateTotalCorn();
    p.SpendCorn(10);
    EXPECT_EQ(p.totalCornAmount, 30);
    p.UpdateTotalCorn();
    EXPECT_EQ(p.totalCornAmount, 20);
}

TEST(AcornBalanceTest, AMenuLastHomeOutsideTheRecordIsIgnored) {
    test::PlayerTestWorld game;
    PlayerManager::SaveData record;
    record.houses = std::vector<PlayerManager::HouseData>{{0, 0, 10, 0, 20, false, 0, false}};
    // The only valid position is 0, so the add falls back to going through the homes in order.
    record.lastHouseId = 4;
    game.player->loadedData = record;
    game.player->AddCorn(3);
    EXPECT_EQ((*game.player->loadedData->houses)[0].curFood, 3);
    EXPECT_EQ(game.player->totalCornAmount, 3);
}

}  // namespace
