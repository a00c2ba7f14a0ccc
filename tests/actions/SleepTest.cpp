/*
 * Checks what SleepButton does to sleep, experience, nest wear and warmth, using tables of cases
 * with a new world for each row. The first test varies where the player sleeps, the second the
 * level and the cold resistance. In both the player must end up sleeping.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

enum class Place { OUTDOORS, HOME, NEST };

// From 50, sleeping outdoors gives 15 (65), a home without a nest 30 (80) and a nest at least 50
// (100). The cap cuts 95 + 15 = 110 to 100. A nest also gives 8 experience and wears from 40 to
// 25, even when the cap leaves only 10 to gain.
struct SleepCase {
    std::string what;
    Place place;
    int sleep;
    int sleepAfter;
    int expGained;
    int durabilityAfter;
};

TEST(SleepTest, RestDependsOnThePlace) {
    const std::vector<SleepCase> cases = {
        {"outdoors", Place::OUTDOORS, 50, 65, 0, 40},
        {"home without a nest", Place::HOME, 50, 80, 0, 40},
        {"nest", Place::NEST, 50, 100, 8, 25},
        {"nest, capped at maxSleep", Place::NEST, 90, 100, 8, 25},
        {"outdoors, capped at maxSleep", Place::OUTDOORS, 95, 100, 0, 40},
    };
    for (const SleepCase& c : cases) {
        ActionsTestWorld game;
        House& house = game.AddHouse(4, 0, 20);
        house.nestDurability = 40;
        house.haveNest = c.place == Place::NEST;
        // Set for the outdoor rows too, so they also prove that sleeping outside does not wear the
        // nest of an owned house.
        game.player->house = &house;
        game.player->insideHouse = c.place != Place::OUTDOORS;
        game.player->haveWife = true;
        game.player->curSleep = c.sleep;
        // Shown beforehand, so the later check proves that SleepButton hid it.
        game.windows->specialButton->Activate(true);
        const int exp = game.player->curExp;

        game.script->SleepButton();

        EXPECT_EQ(game.player->curSleep, c.sleepAfter) << c.what;
        EXPECT_EQ(game.player->curExp - exp, c.expGained) << c.what;
        EXPECT_EQ(house.nestDurability, c.durabilityAfter) << c.what;
        EXPECT_EQ(game.QuestEvents(), std::vector{QuestEvent::SLEEPED}) << c.what;
        EXPECT_TRUE(game.player->sleeping) << c.what;
        EXPECT_FALSE(game.SpecialButtonShown()) << c.what;
        EXPECT_EQ(game.player->familyHouseId, 4) << c.what;
    }
}

// With a maximum of 1000, resistance 0.2 loses 500: 800 leaves 300, and 300 stops at 0 instead of
// -200. Without resistance 800 drops to 0.
struct ColdCase {
    std::string what;
    std::string level;
    float freezeResist;
    float freeze;
    float freezeAfter;
};

TEST(SleepTest, SleepingOutdoorsInWinterTakesWarmth) {
    const std::vector<ColdCase> cases = {
        {"no resistance", "Winter", 0, 800, 0},
        {"resistance loses half the maximum", "Winter", 0.2f, 800, 300},
        {"resistance, not below 0", "Winter", 0.2f, 300, 0},
        {"summer keeps warmth", "Main", 0, 800, 800},
    };
    for (const ColdCase& c : cases) {
        ActionsTestWorld game;
        game.SetLevel(c.level);
        game.player->freezeResist = c.freezeResist;
        game.player->freezeStats.curFreeze = c.freeze;
        game.player->freezeStats.maxFreeze = 1000;
        game.script->SleepButton();
        EXPECT_FLOAT_EQ(game.player->freezeStats.curFreeze, c.freezeAfter) << c.what;
        EXPECT_TRUE(game.player->sleeping) << c.what;
    }
}

}  // namespace
}  // namespace actions_test
