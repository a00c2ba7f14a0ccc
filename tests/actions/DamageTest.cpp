/*
 * Checks how damage changes health, what happens at the moment of death, and how a respawn
 * restores the squirrel. Damage is called directly on the script, with a negative amount standing
 * for healing, and a blow of 1000 is the short way to a dead squirrel. Respawn is then called on
 * that state, once with no home and once with one, because the home decides where the squirrel
 * wakes.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

struct DamageCase {
    std::string what;
    int health, amount;
    bool animate;
    int healthAfter;
    int takeDamageTriggers;
};

TEST(DamageTest, HealthStaysWithinItsRange) {
    // Healing is held at the maximum: 90 + 50 would be 140 but ends at 100. The animation flag
    // alone decides the TakeDamage trigger, so a healing call with it set fires the trigger too.
    const std::vector<DamageCase> cases = {
        {"a bite", 100, 30, true, 70, 1},
        {"without animation", 100, 30, false, 70, 0},
        {"a negative amount heals", 50, -20, true, 70, 1},
        {"healing stops at maxHealth", 90, -50, false, 100, 0},
    };
    for (const DamageCase& c : cases) {
        ActionsTestWorld game;
        game.player->curHealth = c.health;
        game.script->Damage(c.amount, c.animate);
        EXPECT_EQ(game.player->curHealth, c.healthAfter) << c.what;
        EXPECT_EQ(game.animator->TriggerCount("TakeDamage"), c.takeDamageTriggers) << c.what;
        EXPECT_FALSE(game.player->isDead) << c.what;
    }
}

TEST(DamageTest, AtZeroHealthTheSquirrelDiesOnce) {
    ActionsTestWorld game;
    House& house = game.AddHouse(6, 0, 20);
    game.player->house = &house;
    game.player->haveWife = true;
    game.player->curHealth = 20;
    // Puts the squirrel in the middle of an action, so the end of the test can show that death
    // cuts the pause short.
    game.script->StartPause(Pause::EAT);

    // 20 - 25 would be -5, but health stops at 0. The death animation replaces the TakeDamage one,
    // even though animation was asked for.
    game.script->Damage(25, true);

    EXPECT_EQ(game.player->curHealth, 0);
    EXPECT_TRUE(game.player->isDead);
    EXPECT_TRUE(game.player->sleeping);
    EXPECT_TRUE(game.animator->GetFlag("dead"));
    EXPECT_FALSE(game.animator->GetFlag("idle"));
    EXPECT_EQ(game.animator->TriggerCount("Die"), 1);
    EXPECT_EQ(game.animator->TriggerCount("TakeDamage"), 0);
    EXPECT_EQ(game.player->familyHouseId, 6);

    game.script->Damage(5, true);
    EXPECT_EQ(game.animator->TriggerCount("Die"), 1) << "dying again does not replay the death";
    game.world.Step(2);
    EXPECT_FALSE(game.player->actionPause) << "a pause ends at once while dead";
}

struct RespawnCase {
    int maxHealth, maxHungry, sleep;
    int healthAfter, hungryAfter, sleepAfter;
};

TEST(RespawnTest, HalfHealthAThirdOfTheSatietyAndRestedTo100) {
    // Both shares are whole-number divisions: 101 / 2 gives 50 and 50 / 3 gives 16. Sleep is
    // raised to 100 if lower, so 40 becomes 100, but 300 is left as it is.
    const std::vector<RespawnCase> cases = {
        {150, 100, 40, 75, 33, 100},
        {101, 50, 300, 50, 16, 300},
        {100, 100, 100, 50, 33, 100},
    };
    for (const RespawnCase& c : cases) {
        ActionsTestWorld game;
        game.player->maxHealth = c.maxHealth;
        game.player->maxHungry = c.maxHungry;
        game.player->curSleep = c.sleep;
        // Leaves room for the case that starts with a sleep of 300.
        game.player->maxSleep = 1000;
        game.player->playerStartPos = Vector3(3, 4, 5);
        game.script->Damage(1000, false);

        game.script->Respawn();

        EXPECT_EQ(game.player->curHealth, c.healthAfter);
        EXPECT_EQ(game.player->curHungry, c.hungryAfter);
        EXPECT_EQ(game.player->curSleep, c.sleepAfter);
        EXPECT_FALSE(game.player->isDead);
        EXPECT_FALSE(game.animator->GetFlag("dead"));
        EXPECT_TRUE(game.animator->GetFlag("idle"));
        EXPECT_EQ(game.animator->TriggerCount("Respawn"), 1);
        // With no home set, the squirrel returns to its start position.
        EXPECT_EQ(game.script->transform().position(), Vector3(3, 4, 5));
    }
}

TEST(RespawnTest, WithAHomeTheSquirrelWakesInside) {
    ActionsTestWorld game;
    House& house = game.AddHouse(7, 0, 20);
    game.player->house = &house;
    game.script->Damage(1000, false);
    game.script->Respawn();
    EXPECT_TRUE(game.player->insideHouse);
    // The home takes precedence over the start position, and the squirrel lands on the entrance
    // marker.
    EXPECT_EQ(game.script->transform().position(), house.houseEnter->transform().position());
}

}  // namespace
}  // namespace actions_test
