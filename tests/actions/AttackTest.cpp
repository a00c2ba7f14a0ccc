/*
 * Exercises the squirrel's attack through AttackButton and through the held control, then the
 * enemy bar that follows a struck creature. Targets are placed relative to the attack box's
 * centre, and the world is stepped before a single press so that the cooldown can fill. The attack
 * tests count damage with a plain counter, while the bar tests use a real AIScript, whose health
 * and aggression decide whether the bar stays.
 */
#include <gtest/gtest.h>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

constexpr int kCreatures = PlayerScript::kCreatureLayer;

// The attack box's centre: attackRange / 2 ahead of the squirrel's centre.
Vector3 BoxCentre(ActionsTestWorld& game) {
    return game.script->center->transform().position() +
           game.script->transform().forward() * (game.player->attackRange * 0.5f);
}

TEST(AttackTest, HitsOnlyACreatureLayerColliderInsideTheBox) {
    ActionsTestWorld game;
    const Vector3 ahead = BoxCentre(game);
    // Placed at the very centre of the box, so only its layer can spare it.
    DamageCounter& wrongLayer = game.AddCreature(ahead, 10);
    DamageCounter& target = game.AddCreature(ahead + Vector3(1, 0, 0), kCreatures);
    DamageCounter& outside =
        game.AddCreature(ahead + Vector3(0, 0, 0) - game.script->transform().forward() * 6.0f, kCreatures);
    game.world.StepSeconds(1.1);  // the cooldown fills up

    game.script->AttackButton();

    EXPECT_EQ(target.hits, 1);
    EXPECT_EQ(target.taken, game.player->attackDamage);
    EXPECT_EQ(wrongLayer.hits, 0);
    EXPECT_EQ(outside.hits, 0);
}

struct LevelCase {
    int attackDamage;
    float attackMultiplier;
    int damage;
};

TEST(AttackTest, DamageIsTheMultipliedAttackDamageRoundedDown) {
    // 11 x 1.5 is 16.5 and 13 x 1.25 is 16.25, and both give 16; 1 x 0.5 is cut to 0.
    const std::vector<LevelCase> cases = {{10, 1, 10}, {11, 1.5f, 16}, {13, 1.25f, 16}, {1, 0.5f, 0}};
    for (const LevelCase& c : cases) {
        // A new world for each case starts the damage count and the cooldown afresh.
        ActionsTestWorld game;
        game.player->attackDamage = c.attackDamage;
        game.player->attackMultiplier = c.attackMultiplier;
        DamageCounter& target = game.AddCreature(BoxCentre(game), kCreatures);
        game.world.StepSeconds(1.1);
        game.script->AttackButton();
        EXPECT_EQ(target.taken, c.damage) << c.attackDamage << " x " << c.attackMultiplier;
    }
}

TEST(AttackTest, AMissStillAnimatesPlaysAndRestartsTheCooldown) {
    ActionsTestWorld game;
    game.world.StepSeconds(1.1);
    game.script->AttackButton();
    // Either attack sound will do, so the test checks the sum and does not depend on which one is
    // played.
    EXPECT_EQ(game.Plays(ActionsTestWorld::kAttack1) + game.Plays(ActionsTestWorld::kAttack2), 1u);
    EXPECT_EQ(game.animator->TriggerCount("Attack"), 1);
    EXPECT_TRUE(game.player->actionPause);
    EXPECT_FLOAT_EQ(game.script->attackCooldown(), 0);

    game.world.StepSeconds(0.5);  // the attack pause is over, the cooldown is not
    game.script->AttackButton();
    // A count still at 1 shows that the second press did nothing.
    EXPECT_EQ(game.animator->TriggerCount("Attack"), 1);
}

TEST(AttackTest, HoldingTheControlAttacksOncePerInterval) {
    ActionsTestWorld game;
    DamageCounter& target = game.AddCreature(BoxCentre(game), kCreatures);
    game.player->attackInterval = 0.5f;
    game.script->attackButtonPressed = true;
    // The cooldown starts empty, so attacks fall at about 0.5, 1, 1.5 and 2 seconds. The extra
    // quarter second leaves room for frame rounding without reaching a fifth at 2.5.
    game.world.StepSeconds(2.25);
    EXPECT_EQ(target.hits, 4);

    game.player->sleeping = true;
    game.world.Step();
    EXPECT_FALSE(game.script->attackButtonPressed) << "asleep, the held state is dropped";
}

}  // namespace
}  // namespace actions_test

namespace actions_test {
namespace {

// Needs the creature layer and a collider for the attack to find it, like AddCreature, but carries
// an AIScript in place of the damage counter.
AIScript& AddBeast(ActionsTestWorld& game, const Vector3& at) {
    auto& o = game.world->CreateObject("Beast");
    o.transform().SetPosition(at);
    o.SetLayer(PlayerScript::kCreatureLayer);
    o.Attach<engine::BoxCollider>(Vector3(0), Vector3(0.4f));
    return o.Attach<AIScript>();
}

TEST(EnemyBarTest, FollowsTheStruckCreatureUntilItIsDeadOrCalm) {
    ActionsTestWorld game;
    AIScript& beast = AddBeast(game, BoxCentre(game));
    // Blows of 10 take 15 to 5 and then to 0, not -5, so the second one kills.
    beast.maxHealth = 15;  // a creature grows in with full health
    beast.curHealth = 15;
    game.world.StepSeconds(1.1);

    game.script->AttackButton();
    EXPECT_EQ(beast.curHealth, 5);
    EXPECT_TRUE(beast.aggressionEnable);
    EXPECT_EQ(game.player->aiTarget.get(), &beast);
    EXPECT_EQ(game.script->enemyBarTarget(), &beast);

    // Refills the cooldown for the next blow and also shows that the bar outlasts the frames in
    // between.
    game.world.StepSeconds(1.1);
    EXPECT_EQ(game.script->enemyBarTarget(), &beast) << "still fighting";
    game.script->AttackButton();
    EXPECT_EQ(beast.curHealth, 0);
    game.world.StepSeconds(1.1);
    EXPECT_EQ(game.script->enemyBarTarget(), nullptr) << "hidden once the creature is dead";
}

TEST(EnemyBarTest, HidesWhenTheCreatureCalmsDown) {
    ActionsTestWorld game;
    AIScript& beast = AddBeast(game, BoxCentre(game));
    game.world.StepSeconds(1.1);
    game.script->AttackButton();
    // Cleared by hand in place of waiting for the creature to calm down; the blow is what set it.
    beast.aggressionEnable = false;
    game.world.StepSeconds(1.1);
    EXPECT_EQ(game.script->enemyBarTarget(), nullptr);
}

}  // namespace
}  // namespace actions_test
