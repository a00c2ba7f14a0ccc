/*
 * Plays the child's behaviour in a complete test world and checks it from outside, through its
 * state, position, animator flags, progress points and the buttons on offer. A test sets up the
 * scene by hand, triggers one thing (a player's hit, a button broadcast, a jump over water) and
 * then steps game time until the expected state shows or a time limit runs out. Timed behaviour is
 * checked from both sides, just before and just after the moment it is due. Two helpers prepare
 * food: one places an item, the other builds the nest scene with the squirrel already carrying it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/family/FamilyTestWorld.h"

namespace family_test {
namespace {

// Watches the wander count after each step and notes the time whenever it changes, so a wander is
// timed to the frame. The destination is read on that same frame, while the squirrel still stands
// where the point was chosen around it.
TEST(ChildBehaviourTest, ARestingPlayersChildWandersToPointsSevenUnitsAround) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    ASSERT_EQ(game.children->state, State::IDLE) << "the squirrel stands still";
    // The clock starts half a second before the present, so the first wander, expected at 3.5 s
    // give or take 0.6, falls 2.4 to 3.6 s after the loop begins.
    const double start = game.world->time().time() - 0.5;
    std::vector<double> times;
    int seen = game.child->wanderCount();
    while (game.world->time().time() - start < 30) {
        game.world.Step();
        if (game.child->wanderCount() != seen) {
            seen = game.child->wanderCount();
            times.push_back(game.world->time().time() - start);
            EXPECT_NEAR(FamilyTestWorld::Horizontal(game.agent->destination(), game.SquirrelAt()), 7, 0.3);
        }
    }
    // Three wanders give at least two gaps for the loop below. Even at the slowest allowed pace
    // they fit into the 30 s: 4.1, 11.75 and 19.4.
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0], 3.5, 0.6) << "the first wander comes about 3 s after it settles";
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 6.45) << i;
        EXPECT_LE(times[i] - times[i - 1], 7.65) << i;
    }
    EXPECT_EQ(game.children->state, State::IDLE);
}

TEST(ChildBehaviourTest, WithoutGroundAroundTheWanderSearchGivesUpAndTriesAgain) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    ASSERT_EQ(game.children->state, State::IDLE);
    // The squirrel on a ledge at the ground's corner: every point 7 units out lies off the mesh
    // or too near the child, so no wander point qualifies.
    game.squirrel->transform().SetPosition(Vector3(-5.5f, 0, -5.5f));
    // The transform and the navigation agent are set to the same point, so that the two agree on
    // where the child stands before time runs on.
    game.child->transform().SetPosition(Vector3(0.5f, 0, 0.5f));
    game.agent->Warp(Vector3(0.5f, 0, 0.5f));
    // Counted only after the move, so earlier wanders do not matter. In the ten seconds one wander
    // at most may start, and the child must stay idle throughout rather than get stuck in a failed
    // search.
    const int before = game.child->wanderCount();
    game.world.StepSeconds(10);
    EXPECT_EQ(game.children->state, State::IDLE);
    EXPECT_LE(game.child->wanderCount() - before, 1);
}

TEST(ChildBehaviourTest, TheChildFollowsAMovingPlayer) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    ASSERT_TRUE(game.StartFollowing());
    game.world.StepSeconds(3);
    // The follow point is optional and is read here without a check, which relies on the child
    // still following after the three seconds.
    const Vector3 point = *game.child->FollowPoint();
    EXPECT_LT(FamilyTestWorld::Horizontal(game.ChildAt(), point), 1.0f);
    // The small negative bound forgives rounding around zero; a speed that is really negative
    // still fails.
    EXPECT_GT(game.childAnimator->GetNumber("speed"), -1e-6f);
    game.SetMoving(false);
    game.world.StepSeconds(0.2);
    EXPECT_EQ(game.children->state, State::IDLE);
}

// Far behind, the child does not search a long path again for every half unit the squirrel
// runs; it still closes in on the follow point.
TEST(ChildBehaviourTest, AChildFarBehindAsksForFewerPathsAndStillCatchesUp) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    ASSERT_TRUE(game.StartFollowing());
    auto& navigation = game.world->GetSystem<engine::NavigationSystem>();
    // Moves the squirrel 0.05 units before each step and ends by game time, not by a number of
    // steps. Two seconds cover the 6 units named below, so the pace is 3 units a second.
    auto walk = [&](float seconds) {
        for (double end = game.world->time().time() + seconds; game.world->time().time() < end;) {
            game.squirrel->transform().SetPosition(game.SquirrelAt() + Vector3(0, 0, 0.05f));
            game.world.Step();
        }
    };
    game.squirrel->transform().SetPosition(kMiddle + Vector3(-60, 0, -30));
    // A short run first, so that the path search caused by the jump itself is not counted with
    // those caused by the running.
    walk(0.2f);
    const auto farBefore = navigation.pathRequestsAnswered();
    walk(2);  // the follow point moves 6 units, about 60 away
    // Over 6 units, one search for each half unit would make 12. Four at most shows that distance
    // holds them back.
    EXPECT_LE(navigation.pathRequestsAnswered() - farBefore, 4);

    ASSERT_GE(game.RunUntil(
                  [&] {
                      // The condition also moves the squirrel, so the child has to catch up with a
                      // running target and not with one that waits.
                      game.squirrel->transform().SetPosition(game.SquirrelAt() + Vector3(0, 0, 0.05f));
                      return FamilyTestWorld::Horizontal(game.ChildAt(), *game.child->FollowPoint()) < 1.0f;
                  },
                  15),
              0);
    const auto nearBefore = navigation.pathRequestsAnswered();
    walk(2);  // near, the path follows the point every half unit
    // The same 6 units are now worth about 12 searches; 8 leaves room for some that fall together.
    // Together with the upper bound above, this shows that the saving applies only far away.
    EXPECT_GE(navigation.pathRequestsAnswered() - nearBefore, 8);
    EXPECT_LT(FamilyTestWorld::Horizontal(game.ChildAt(), *game.child->FollowPoint()), 1.0f);
}

// Takes the child through the whole ride: onto the back when the ground is gone, still there while
// it stays gone, and off again after a delay once the ground returns. The parent transform, the
// scale and the animator flag must change along with the state.
TEST(ChildBehaviourTest, OverWaterTheChildRidesOnTheBackAndJumpsOff1_5SecondsAfterGround) {
    FamilyTestWorld game;
    game.ChildOutside(2, 100);
    ASSERT_TRUE(game.StartFollowing());
    // Gliding over water: nothing walkable within reach of the follow point.
    game.squirrel->transform().SetPosition(Vector3(300, 0, 300));
    ASSERT_GE(game.RunUntil([&] { return game.children->state == State::BACK_SITTING; }, 2), 0);
    game.world.StepSeconds(1);
    EXPECT_EQ(game.child->transform().parent(), &game.back->transform());
    EXPECT_NEAR(game.child->transform().scale().x, 0.5f, 1e-5) << "the back size";
    EXPECT_TRUE(game.childAnimator->GetFlag("backSitting"));
    // Three more seconds are twice the 1.5 s delay for jumping off, so the delay cannot be running
    // while there is still no ground.
    game.world.StepSeconds(3);
    EXPECT_EQ(game.children->state, State::BACK_SITTING) << "still over water";

    game.squirrel->transform().SetPosition(kMiddle);
    // Still riding at 1.35 s, then off within another 0.35 s, which puts the jump between 1.35 and
    // 1.7 s after the ground returns.
    game.world.StepSeconds(1.35);
    EXPECT_EQ(game.children->state, State::BACK_SITTING);
    const double off = game.RunUntil([&] { return game.children->state != State::BACK_SITTING; }, 1);
    EXPECT_GE(off, 0);
    EXPECT_LE(off, 0.35) << "off 1.5 s after the ground is back";
    ASSERT_GE(game.RunUntil([&] { return game.children->state == State::FOLLOWING; }, 2), 0);
    EXPECT_NE(game.child->transform().parent(), &game.back->transform());
    EXPECT_FALSE(game.childAnimator->GetFlag("backSitting"));
    game.world.StepSeconds(1);
    // At 100 points the full size is 0.65 and the back size 0.5. The tolerance of 0.06 asks for at
    // least 0.59, so a child that kept its back size would fail.
    EXPECT_NEAR(game.child->transform().scale().x, game.children->curScale, 0.06);
}

// One hit by the player starts the fight and is not repeated, so both the bites and the end of the
// fight are timed from it. A bite is recognised by the creature's health changing between two
// steps.
TEST(ChildBehaviourTest, AYoungChildAt0_65BitesFor13Every1_5SecondsUntil4SecondsAfterTheLastHit) {
    FamilyTestWorld game;
    game.ChildOutside(2, 100);  // 0.5 + 0.3 x 100/200 = 0.65
    ASSERT_NEAR(game.children->curScale, 0.65f, 1e-6);
    AIScript& badger = game.StandingCreature(game.ChildAt() + Vector3(1.5f, 0, 0));
    game.children->PlayerAttack(badger);
    ASSERT_EQ(game.children->state, State::ATTACK);
    std::vector<double> bites;
    int health = badger.curHealth;
    const double start = game.world->time().time();
    // The ten-second limit ends the loop if the child never stops fighting; the check of the
    // stopping time then fails instead of the test hanging.
    while (game.children->state == State::ATTACK && game.world->time().time() - start < 10) {
        game.world.Step();
        if (badger.curHealth != health) {
            EXPECT_EQ(health - badger.curHealth, 13);
            health = badger.curHealth;
            bites.push_back(game.world->time().time() - start);
        }
    }
    const double stopped = game.world->time().time() - start;
    EXPECT_NEAR(stopped, 4, 0.25) << "stops 4 s after the player's last hit";
    // With 1.5 s between bites, a fight of 4 s has room for at least two, and without two the loop
    // below would check nothing.
    ASSERT_GE(bites.size(), 2u);
    for (std::size_t i = 1; i < bites.size(); ++i) EXPECT_NEAR(bites[i] - bites[i - 1], 1.5, 0.12) << i;
    EXPECT_EQ(game.children->state, State::IDLE) << "back to following, and resting by the standing squirrel";
}

TEST(ChildBehaviourTest, AnotherHitKeepsTheChildFighting) {
    FamilyTestWorld game;
    game.ChildOutside(2, 100);
    AIScript& badger = game.StandingCreature(game.ChildAt() + Vector3(1.5f, 0, 0));
    game.children->PlayerAttack(badger);
    game.world.StepSeconds(3);
    game.children->PlayerAttack(badger);
    // Now 6 s after the first hit but only 3 s after the second. The fight can go on only if the
    // second hit restarted the 4 s; a further 1.3 s makes 4.3 and ends it.
    game.world.StepSeconds(3);
    EXPECT_EQ(game.children->state, State::ATTACK);
    game.world.StepSeconds(1.3);
    EXPECT_NE(game.children->state, State::ATTACK);
}

// Builds a food item with its own mesh object and returns its script, which belongs to the test
// world and must not be used after it. Callers let 1.5 s pass before they rely on the item.
ItemScript& Food(FamilyTestWorld& game, Resource id, const Vector3& at) {
    auto& o = game.world->CreateObject("Food", &game.player->slotToDrop->transform());
    o.transform().SetPosition(at);
    auto& mesh = game.world->CreateObject("Mesh", &o.transform());
    mesh.Attach<engine::MeshView>();
    auto& item = o.Attach<ItemScript>();
    item.itemId = id;
    item.isFood = true;
    item.spawnChance = 1;
    item.spawnInterval = 100;
    Managers::Of(game.world.world()).itemManager->dataLoadComplete = true;
    return item;
}

// A stage-1 child in the nest of the family home with the squirrel inside, carrying `id`.
struct Nest {
    // The order matters: home, family and child stage are set before the scene loads, because
    // loading decides where the child starts. The food is made afterwards, gets its 1.5 s, and
    // only then goes into the squirrel's mouth.
    explicit Nest(FamilyTestWorld& game, Resource id) {
        House& home = game.AddHouse(1, 0, 20);
        game.player->haveWife = true;
        game.player->familyHouseId = 1;
        game.player->house = &home;
        game.player->insideHouse = true;
        // With no chance for any need the child asks for nothing, so a meal is not counted
        // threefold as a requested one.
        game.needs->childNeedChance = {};
        game.children->childStage = 1;
        // Acorn, berry and mushroom get different points, so the total shows which food was
        // reported: 2 can only be one berry.
        game.children->progressForNeeds = {1, 2, 3, 0, 0, 0, 0, 0};
        game.LoadScene();
        food = &Food(game, id, game.SquirrelAt());
        game.world.StepSeconds(1.5);
        game.script->picked = true;
        game.script->pickedItem = food;
        food->Pick();
        body = game.squirrel->FindInChildren<engine::BoxCollider>();
    }
    ItemScript* food = nullptr;
    engine::BoxCollider* body = nullptr;
};

// Both parts are needed: the button is shared, so it may be visible while offering something other
// than feeding.
bool ContextButtonOffersFeeding(const FamilyTestWorld& game) {
    return game.windows->specialButton->activeFlag() &&
           game.windows->specialButtonState == WindowManager::SpecialButtonState::CHILD_EAT;
}

TEST(ChildBehaviourTest, FeedingABerryInTheNestReportsTheBerry) {
    FamilyTestWorld game;
    Nest nest(game, Resource::BERRY);
    ASSERT_EQ(game.children->state, State::NEST_SITTING);
    // Calls the volume callback directly with the squirrel's collider, as if the squirrel were
    // standing at the nest, without waiting for the physics to report it.
    game.child->OnVolumeStay(*nest.body);
    ASSERT_TRUE(ContextButtonOffersFeeding(game));
    Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
    // The points are there directly after the press, before any step; the eating animation and the
    // return to sitting in the nest take their time afterwards.
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 2) << "the berry's points";
    EXPECT_TRUE(game.childAnimator->GetFlag("eat"));
    ASSERT_GE(game.RunUntil([&] { return game.children->state == State::NEST_SITTING; }, 5), 0);
    EXPECT_FALSE(game.childAnimator->GetFlag("eat"));
    EXPECT_FALSE(game.script->picked) << "the squirrel's mouth is free";
    EXPECT_FALSE(nest.food->_mesh->shown());
}

TEST(ChildBehaviourTest, PoisonousFoodIsNeverOffered) {
    {
        // Each half has a world of its own, which ends with its block, so nothing from the nest
        // reaches the case on the ground.
        FamilyTestWorld game;
        Nest nest(game, Resource::BAD_FOOD);
        game.child->OnVolumeStay(*nest.body);
        EXPECT_FALSE(ContextButtonOffersFeeding(game)) << "in the nest";
        // The event is sent although no button offers it, so eating itself must refuse the food
        // and not rely on the button being hidden.
        Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
        game.world.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 0) << "nor eaten when pressed";
        EXPECT_TRUE(nest.food->_mesh->shown());
    }
    {
        FamilyTestWorld game;
        game.ChildOutside(2, 0);
        ItemScript& bad = Food(game, Resource::BAD_FOOD, game.SquirrelAt());
        game.world.StepSeconds(1.5);
        game.script->foods.emplace_back(&bad.sceneObject());
        game.children->UpdateChildEatButton();
        EXPECT_FALSE(game.children->hud.EatButtonShown()) << "on the ground";
        EXPECT_EQ(game.child->curFood.get(), nullptr);
        ItemScript& berry = Food(game, Resource::BERRY, game.SquirrelAt() + Vector3(1, 0, 0));
        game.world.StepSeconds(1.5);
        // The bad item stays ahead of the berry in the list. A search that looked only at the
        // first entry would find nothing to offer here.
        game.script->foods.emplace_back(&berry.sceneObject());
        game.children->UpdateChildEatButton();
        EXPECT_TRUE(game.children->hud.EatButtonShown());
        EXPECT_EQ(game.child->curFood.get(), &berry) << "the wholesome one after the bad one";
    }
}

TEST(ChildBehaviourTest, TheChildWalksToGroundFoodAndEatsIt) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    game.needs->childNeedChance = {};
    // Three units along both axes put the acorn about 4.2 units from the child, well outside the
    // 1.5 checked later, so it has to walk.
    ItemScript& acorn = Food(game, Resource::CORN, game.ChildAt() + Vector3(3, 0, 3));
    game.world.StepSeconds(1.5);
    game.script->foods.emplace_back(&acorn.sceneObject());
    game.children->UpdateChildEatButton();
    ASSERT_TRUE(game.children->hud.EatButtonShown());
    const float before = game.children->curStageProgressValue;
    // The place is noted before the meal, so the later distance does not depend on what eating
    // does to the item.
    const Vector3 lying = acorn.transform().position();
    Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
    // Stops on the first frame on which the points change, so the child's position checked below
    // is the one it ate from.
    ASSERT_GE(game.RunUntil([&] { return game.children->curStageProgressValue != before; }, 5), 0);
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue - before, 10) << "the acorn's points";
    EXPECT_LT(FamilyTestWorld::Horizontal(game.ChildAt(), lying), 1.5f) << "walked to it";
    EXPECT_GE(game.RunUntil([&] { return game.children->state == State::IDLE; }, 5), 0);
    EXPECT_TRUE(game.script->foods.empty()) << "the eaten acorn is out of reach";
}

TEST(ChildBehaviourTest, DrinkingTakesTwoSecondsAndEndsThirst) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    game.needs->childNeedChance = {};
    // Thirst is set by hand, which spares the test the wait for it to come by itself.
    game.needs->isChildThirst = true;
    game.children->ChildDrinkButton();
    ASSERT_EQ(game.children->state, State::DRINK);
    EXPECT_TRUE(game.childAnimator->GetFlag("drink"));
    game.world.StepSeconds(1.9);
    EXPECT_EQ(game.children->state, State::DRINK);
    // Thirst lasts until the drink is finished: it is still there at 1.9 s and gone at 2.1 s, when
    // the animator flag has been cleared and the points have been added.
    EXPECT_TRUE(game.needs->isChildThirst);
    game.world.StepSeconds(0.2);
    EXPECT_NE(game.children->state, State::DRINK);
    EXPECT_FALSE(game.needs->isChildThirst);
    EXPECT_FALSE(game.childAnimator->GetFlag("drink"));
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 10);
}

TEST(ChildBehaviourTest, ANotThirstyChildDoesNotDrink) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    // The button is shown first so that the press has something to hide: a refused drink must
    // still take the offer away.
    game.children->hud.ShowDrinkButton();
    game.children->ChildDrinkButton();
    EXPECT_NE(game.children->state, State::DRINK);
    EXPECT_FALSE(game.children->hud.specialButton->activeFlag());
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 0);
}

// Sends the same event twice to a thirsty child. Only the shown drink button differs between the
// two, so it must be what decides.
TEST(ChildBehaviourTest, TheSpecialButtonSendsTheChildToDrinkOnlyWhileItOffersDrinking) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    game.needs->isChildThirst = true;
    Messenger<>::Broadcast(GameEvent::CHILD_SPECIAL_BUTTON);
    EXPECT_NE(game.children->state, State::DRINK);
    game.children->hud.ShowDrinkButton();
    Messenger<>::Broadcast(GameEvent::CHILD_SPECIAL_BUTTON);
    EXPECT_EQ(game.children->state, State::DRINK);
}

// One kill: the creature, the state the child must be in when it dies, and the points expected
// from it.
struct KillCase {
    const char* what;
    AIid kind;
    State childState;
    float gained;
};

TEST(ChildBehaviourTest, OnlyKillsWithTheChildOutCountAndNeverAWolf) {
    const KillCase cases[] = {
        {"a badger while it fights", AIid::BADGER, State::ATTACK, 10},
        {"a mouse while it wanders", AIid::MOUSE, State::IDLE, 10},
        {"a wolf", AIid::WOLF, State::ATTACK, 0},
        {"a badger while it rides on the back", AIid::BADGER, State::BACK_SITTING, 0},
    };
    for (const KillCase& c : cases) {
        FamilyTestWorld game;
        game.needs->childNeedChance = {};
        game.ChildOutside(2, 0);
        AIScript& creature = game.StandingCreature(game.ChildAt() + Vector3(1.5f, 0, 0), c.kind);
        // Each state is reached as in play: riding by moving the squirrel where there is no
        // ground, fighting through a hit by the player. The idle case needs nothing, as the child
        // already rests by the standing squirrel.
        if (c.childState == State::BACK_SITTING) {
            game.SetMoving(true);
            game.squirrel->transform().SetPosition(Vector3(300, 0, 300));
        } else if (c.childState == State::ATTACK)
            game.children->PlayerAttack(creature);
        ASSERT_GE(game.RunUntil([&] { return game.children->state == c.childState; }, 2), 0) << c.what;
        // Damage equal to the whole remaining health kills at once. The points are read without
        // another step, so the kill has to be reported during the call.
        creature.Damage(creature.curHealth);
        EXPECT_FLOAT_EQ(game.children->curStageProgressValue, c.gained) << c.what;
    }
}

}  // namespace
}  // namespace family_test
