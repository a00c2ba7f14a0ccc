/*
 * Checks how progress points turn into growth and what follows from it: the stages from no child
 * (0) through newborn (1) and young (2) to grown up, the size, the save record, the requests and
 * the HUD. Points enter through a reported need or directly through the child manager, which moves
 * the stage on when its limit is passed. Stage and home are set before the scene loads where the
 * child's starting state is under test. HUD tests let a fraction of a second pass before reading,
 * so that its regular update has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/autoplay/RunSummary.h"
#include "tests/family/FamilyTestWorld.h"

namespace family_test {
namespace {

// One report of an eaten berry against a given request. A single flag covers the sound and the
// quest event because they come together, and it also tells whether the request is cleared.
struct ReportCase {
    const char* what;
    Need requested;
    float gained;
    bool soundAndQuest;
};

TEST(ChildGrowthTest, ARequestedNeedIsWorthThreeTimes) {
    const ReportCase cases[] = {
        {"the berry it asked for", Need::EAT_BERRY, 30, true},
        {"a berry while it asks for an acorn", Need::EAT_ACORN, 10, false},
        {"a berry with no request", Need::NONE, 10, false},
    };
    for (const ReportCase& c : cases) {
        FamilyTestWorld game;
        game.children->childStage = 1;
        // Starting from 5 shows that points are added and do not replace the old value. Even the
        // largest result, 5 + 30 = 35, stays below the newborn's limit of 100, so no stage change
        // disturbs it.
        game.children->curStageProgressValue = 5;
        game.needs->curNeed = c.requested;
        game.needs->ReportProgress(Need::EAT_BERRY);
        EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 5 + c.gained) << c.what;
        EXPECT_EQ(game.Plays(kNeedSound), c.soundAndQuest ? 1u : 0u) << c.what;
        EXPECT_EQ(game.QuestEventCount(QuestEvent::CHILD_GROW_ACTION), c.soundAndQuest ? 1u : 0u) << c.what;
        // A need that was not asked for leaves the request standing; only the matching one clears
        // it.
        EXPECT_EQ(game.needs->curNeed, c.soundAndQuest ? Need::NONE : c.requested) << c.what;
    }
}

TEST(ChildGrowthTest, ProgressIsCutToAWholeNumber) {
    FamilyTestWorld game;
    game.children->childStage = 1;
    // The fraction is cut after the tripling: cutting 3.7 to 3 first would give 9 instead of 11.
    game.children->progressForNeeds[static_cast<int>(Need::EAT_MUSHROOM)] = 3.7f;
    game.needs->curNeed = Need::EAT_MUSHROOM;
    game.needs->ReportProgress(Need::EAT_MUSHROOM);  // 3 x 3.7 = 11.1
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 11);
}

// 95 + 30 = 125 passes the limit of 100, and the remaining 25 count towards the next stage. The
// size follows the new stage at once: 0.5 + 0.3 x 25/200 = 0.5375.
TEST(ChildGrowthTest, ANewbornPastItsHundredBecomesYoungWithTheRest) {
    FamilyTestWorld game;
    game.children->childStage = 1;
    game.children->curStageProgressValue = 95;
    game.children->AddStageProgress(30, false);
    EXPECT_EQ(game.children->childStage, 2);
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 25);
    EXPECT_NEAR(game.children->curScale, 0.5f + 0.3f * 25 / 200, 1e-6);
}

// 190 + 30 = 220 passes the limit of 200. Unlike the step from newborn to young, nothing is
// carried over: stage and points return to zero, ready for a next child.
TEST(ChildGrowthTest, AYoungChildPastItsTwoHundredGrowsUpAndLeaves) {
    FamilyTestWorld game;
    game.ChildOutside(2, 190);
    // An open request is set beforehand so that the test can see it being cleared when the child
    // leaves.
    game.needs->curNeed = Need::EAT_ACORN;
    game.children->AddStageProgress(30, false);
    EXPECT_EQ(game.children->childStage, 0);
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 0) << "the 20 over are dropped";
    // Comparing the whole list also rules out a second or a different achievement event.
    EXPECT_EQ(game.achievements, std::vector{AchievementsEvent::CHILD_GROW});
    EXPECT_EQ(game.releaseScreens, 1);
    EXPECT_EQ(game.needs->curNeed, Need::NONE);
    EXPECT_EQ(game.children->state, State::RELEASE);
    EXPECT_GE(game.RunUntil([&] { return game.children->state == State::DISABLED; }, 2), 0);
    // Another second after the child has gone, to see that nothing shows its mesh again.
    game.world.StepSeconds(1);
    EXPECT_FALSE(game.childMesh->enabled()) << "gone home";
}

// The summary looks only before and after both changes, when the stage is 1 and then 0. To list 2
// and 3 as well it has to learn of the changes as they happen; reading the current stage would
// miss them.
TEST(ChildGrowthTest, TheRunSummaryHearsEveryStageUpToGrownUp) {
    FamilyTestWorld game;
    RunSummary summary(game.world.world());
    game.ChildOutside(1, 95);
    summary.Observe();
    // 95 + 10 = 105 leaves a young child with 5 points, so the next 200 make 205 and pass its
    // limit too.
    game.children->AddStageProgress(10, false);   // young
    game.children->AddStageProgress(200, false);  // grown up, and back to no child at once
    summary.Observe();
    EXPECT_EQ(game.children->childStage, 0);
    EXPECT_EQ(summary.childStages(), (std::vector<int>{1, 2, 3}));
}

// With no child yet, the first point brings the newborn into being. Its size, 0.3 + 0.2 x 1/100 =
// 0.302, is applied to the transform without a step, whereas later growth is gradual.
TEST(ChildGrowthTest, TheBirthMakesANewbornOfTheFirstSize) {
    FamilyTestWorld game;
    game.LoadScene();
    game.children->AddStageProgress(1, false);
    EXPECT_EQ(game.children->childStage, 1);
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 1);
    EXPECT_NEAR(game.children->curScale, 0.3f + 0.2f * 1 / 100, 1e-6);
    EXPECT_NEAR(game.child->transform().scale().x, 0.302f, 1e-6) << "applied at once";
}

TEST(ChildGrowthTest, TheSaveRecordKeepsStageProgressAndSize) {
    FamilyTestWorld game;
    game.children->childStage = 2;
    game.children->curStageProgressValue = 42;
    // Deliberately not the size that 42 points would give, which is 0.563. The loaded 0.56 shows
    // that the stored size is kept and not worked out again.
    game.children->curScale = 0.56f;
    const ChildManager::SaveDataClass record = game.children->SaveData();
    // The record's fields come in the order stage, size, progress.
    EXPECT_EQ(record, (ChildManager::SaveDataClass{2, 0.56f, 42}));

    FamilyTestWorld other;
    other.children->LoadData(record);
    EXPECT_TRUE(other.children->haveData);
    EXPECT_EQ(other.children->childStage, 2);
    EXPECT_FLOAT_EQ(other.children->curStageProgressValue, 42);
    EXPECT_FLOAT_EQ(other.children->curScale, 0.56f);
}

// Each record has one fault: a stage too high, a stage below zero, or progress that is not a
// number. NaN compares false with every number, so a plain range check can let it through. All
// three must load as no child, and the scene must still start.
TEST(ChildGrowthTest, ARecordOutsideTheStagesComesBackAsNoChild) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const ChildManager::SaveDataClass records[] = {{7, 0.5f, 10}, {-1, 0.5f, 10}, {2, 0.5f, nan}};
    for (const auto& record : records) {
        FamilyTestWorld game;
        game.children->LoadData(record);
        EXPECT_EQ(game.children->childStage, 0);
        EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 0);
        game.LoadScene();
        EXPECT_EQ(game.children->state, State::DISABLED);
    }
}

TEST(ChildGrowthTest, KillReportsOfTheCreaturesReachTheNeeds) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    Notification<CreatureNews::ChildNeed>& kills = CreatureNews::Of(game.world.world()).ChildNeedReported;
    // Checked first so that a missing subscription is reported as such and not as a wrong number
    // of points.
    ASSERT_GT(kills.listenerCount(), 0u);
    game.needs->curNeed = Need::ATTACK_BADGER;
    // The news has its own enum for needs, so this also checks that its badger value arrives as
    // the matching need: 30 is three times 10, which only the requested need earns.
    kills.Raise(CreatureNews::ChildNeed::ATTACK_BADGER);
    EXPECT_FLOAT_EQ(game.children->curStageProgressValue, 30);
}

// A saved situation and the child's state directly after the scene has loaded. Home numbers are
// those given to the two houses in the test.
struct LoadCase {
    const char* what;
    int stage;
    int familyHome;
    int startHome;  // 0: no home entered
    State first;
};

TEST(ChildGrowthTest, TheSummerSceneStartsTheChildInTheNestOrHidden) {
    const LoadCase cases[] = {
        {"in the family home", 2, 1, 1, State::NEST_SITTING},
        {"no home entered yet: in the nest, hidden at once as the player is outside", 1, 1, 0, State::DISABLED},
        {"the player starts in another home", 2, 1, 2, State::DISABLED},
        {"no child", 0, 1, 1, State::DISABLED},
    };
    for (const LoadCase& c : cases) {
        FamilyTestWorld game;
        House& family = game.AddHouse(1, 0, 20);
        House& other = game.AddHouse(2, 0, 20);
        game.player->haveWife = true;
        game.player->familyHouseId = c.familyHome;
        game.player->house = c.startHome == 0 ? nullptr : c.startHome == 1 ? &family : &other;
        game.player->insideHouse = c.startHome != 0;
        // The stage is set before loading, because the state is read straight afterwards without a
        // single step: the load itself must choose between nest and hidden.
        game.children->childStage = c.stage;
        game.children->curStageProgressValue = 50;
        game.LoadScene();
        EXPECT_EQ(game.children->state, c.first) << c.what;
        EXPECT_EQ(game.childMesh->enabled(), c.first != State::DISABLED) << c.what;
        if (c.stage == 2) {
            // The young child has its full size from the start, 0.5 + 0.3 x 50/200 = 0.575, and
            // does not grow towards it after loading.
            EXPECT_NEAR(game.child->transform().scale().x, 0.5f + 0.3f * 50 / 200, 1e-6) << c.what;
        }
    }
}

TEST(ChildGrowthTest, TheNestIsInTheHomeThePlayerIsIn) {
    FamilyTestWorld game;
    House& first = game.AddHouse(1, 0, 20);
    House& second = game.AddHouse(2, 0, 20);
    // Both houses are created with the same placement values, so the second is moved away;
    // otherwise the two nests could coincide and the test could not tell them apart.
    second.sceneObject().transform().SetPosition(Vector3(60, 0, 20));
    game.player->haveWife = true;
    game.player->familyHouseId = 1;
    game.player->house = &first;
    game.player->insideHouse = true;
    game.children->childStage = 1;
    game.LoadScene();
    game.world.Step();
    EXPECT_LT(engine::Distance(game.ChildAt(), first.kid()->transform().position()), 1e-4);
    // The family moves with the player's sleep in another home: the child is not left behind
    // in the interior the player has left.
    game.player->house = &second;
    // The player's house and the family's house change together, and a single step must be enough
    // for the child to follow.
    game.player->familyHouseId = 2;
    game.world.Step();
    EXPECT_LT(engine::Distance(game.ChildAt(), second.kid()->transform().position()), 1e-4)
        << "the child moved with the family";
}

TEST(ChildGrowthTest, TheWinterChildHudIsEmpty) {
    FamilyTestWorld game;
    game.ChildOutside(2, 20);
    game.world.StepSeconds(0.3);
    // Proves first that the HUD does show something in summer, since a HUD that was always empty
    // would pass the winter checks.
    ASSERT_TRUE(game.children->hud.UncallButtonShown()) << "outside in summer the uncall shows";
    game.windows->levelName = "Winter";
    // Asks for the elements directly after the level has changed. They must stay hidden both
    // against these calls and after the HUD's own update in the following 0.3 s.
    game.children->hud.ShowCallButton(true);
    game.children->hud.ShowIconBillboard(true);
    game.children->hud.ShowDrinkButton();
    game.world.StepSeconds(0.3);
    const ChildHud& hud = game.children->hud;
    EXPECT_FALSE(hud.CallButtonShown());
    EXPECT_FALSE(hud.UncallButtonShown());
    EXPECT_FALSE(hud.EatButtonShown());
    EXPECT_FALSE(hud.IconBillboardShown());
    EXPECT_FALSE(hud.BarInsideShown());
    EXPECT_FALSE(game.hud->childBarOutside.IsEnable());
    EXPECT_FALSE(hud.specialButton->activeFlag());
}

// Goes once round: outside with the uncall button, sent home, then called out again. Exactly one
// of the two buttons shows in each position.
TEST(ChildGrowthTest, TheCallAndUncallButtonsFollowTheChild) {
    FamilyTestWorld game;
    game.ChildOutside(2, 20);
    game.world.StepSeconds(0.3);
    EXPECT_TRUE(game.children->hud.UncallButtonShown());
    EXPECT_FALSE(game.children->hud.CallButtonShown());
    Messenger<>::Broadcast(GameEvent::CHILD_UNCALL_BUTTON);
    EXPECT_GE(game.RunUntil([&] { return game.children->state == State::DISABLED; }, 2), 0);
    game.world.StepSeconds(0.3);
    EXPECT_TRUE(game.children->hud.CallButtonShown());
    EXPECT_FALSE(game.children->hud.UncallButtonShown());
    // The squirrel must be moving for the called child to end up following; beside a resting
    // squirrel it would go idle.
    game.SetMoving(true);
    Messenger<>::Broadcast(GameEvent::CHILD_CALL_BUTTON);
    EXPECT_EQ(game.Plays(kCallSound), 1u);
    EXPECT_GE(game.RunUntil([&] { return game.children->state == State::FOLLOWING; }, 2), 0);
    EXPECT_TRUE(game.childMesh->enabled());
    EXPECT_LT(FamilyTestWorld::Horizontal(game.ChildAt(), game.SquirrelAt()), 6);
}

TEST(ChildGrowthTest, ANewbornCannotBeCalledOut) {
    FamilyTestWorld game;
    game.children->childStage = 1;
    game.LoadScene();
    game.children->ChangeState(State::DISABLED);
    Messenger<>::Broadcast(GameEvent::CHILD_CALL_BUTTON);
    EXPECT_EQ(game.children->state, State::DISABLED);
    // The missing sound shows that the call is refused before it has any effect, not started and
    // then undone.
    EXPECT_EQ(game.Plays(kCallSound), 0u);
}

// --- Needs ---

TEST(ChildNeedsTest, NoNeedWithAChanceLeavesTheRequestEmptyAndTheGameGoingOn) {
    FamilyTestWorld game;
    // All chances are zero, so there is nothing to draw from. Choosing a request must cope with
    // that and return, for five seconds of updates.
    game.needs->childNeedChance = {};
    game.ChildOutside(2, 0);
    game.world.StepSeconds(5);
    EXPECT_EQ(game.needs->curNeed, Need::NONE);
    EXPECT_FALSE(game.children->hud.NeedIconShown());
}

TEST(ChildNeedsTest, TheNextRequestIsNeverTheNeedBefore) {
    FamilyTestWorld game;
    // Only the berry has a chance: once given, no other request can follow it.
    game.needs->childNeedChance = {0, 1, 0, 0, 0, 0, 0, 0};
    game.ChildOutside(1, 0);
    ASSERT_GE(game.RunUntil([&] { return game.needs->curNeed == Need::EAT_BERRY; }, 2), 0);
    game.needs->ReportProgress(Need::EAT_BERRY);
    // Five seconds are well beyond the two in which the first request had to appear, so an empty
    // request here is not merely a late one.
    game.world.StepSeconds(5);
    EXPECT_EQ(game.needs->curNeed, Need::NONE);
}

TEST(ChildNeedsTest, ANewbornAsksOnlyForFood) {
    FamilyTestWorld game;
    // Raises the newborn's limit out of reach. A granted request for a berry or an acorn brings 30
    // points, so four of them would pass the usual 100 and make the child young in the middle of
    // the loop.
    game.children->neededStageProgressValue[1] = 10000;
    game.ChildOutside(1, 0);
    // Twelve rounds, each answered with the need just asked for, so that one fitting choice by
    // chance does not pass the test.
    for (int i = 0; i < 12; ++i) {
        ASSERT_GE(game.RunUntil([&] { return game.needs->curNeed != Need::NONE; }, 3), 0);
        const Need asked = game.needs->curNeed;
        EXPECT_TRUE(asked == Need::EAT_ACORN || asked == Need::EAT_BERRY || asked == Need::EAT_MUSHROOM)
            << static_cast<int>(asked);
        game.needs->ReportProgress(asked);
        EXPECT_EQ(game.children->childStage, 1);
    }
}

TEST(ChildNeedsTest, ThirstReturnsTenSecondsAfterEveryDrink) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    game.world.StepSeconds(10.2);
    EXPECT_TRUE(game.needs->isChildThirst);
    game.needs->ReportProgress(Need::DRINK);
    EXPECT_FALSE(game.needs->isChildThirst);
    // The drink starts the ten seconds anew: no thirst 9.4 s after it, thirst again by 10.6 s.
    game.world.StepSeconds(9.4);
    EXPECT_FALSE(game.needs->isChildThirst);
    game.world.StepSeconds(1.2);
    EXPECT_TRUE(game.needs->isChildThirst);
}

// The size in curScale is the goal and jumps at once, while the transform moves towards it in
// small steps. The test checks the pace first and then that growth stops at the goal.
TEST(ChildGrowthTest, TheChildGrowsVisiblyTowardsItsSize) {
    FamilyTestWorld game;
    game.ChildOutside(2, 0);
    ASSERT_NEAR(game.child->transform().scale().x, 0.5f, 1e-5);
    game.children->AddStageProgress(100, false);
    EXPECT_NEAR(game.children->curScale, 0.65f, 1e-6);
    game.world.StepSeconds(10.05);
    // 10.05 s hold 50 intervals of 0.2 s, and 51 allows for one at the start. The expected 0.551
    // has a tolerance of about one step.
    EXPECT_NEAR(game.child->transform().scale().x, 0.5f + 0.001f * 51, 0.0011f) << "0.001 every 0.2 s";
    // Puts the goal below the size already reached. If growth went on, the next 2 s would add ten
    // steps and bring it to about 0.561, over the bound.
    game.children->curScale = 0.52f;
    game.world.StepSeconds(2);
    EXPECT_LT(game.child->transform().scale().x, 0.56f) << "no growing past the size";
}

// A situation given by stage, place and state, followed by the five HUD elements and whether each
// should show.
struct HudCase {
    const char* what;
    int stage;
    bool inside;
    State state;
    bool iconBillboard, barInside, barOutside, call, uncall;
};

TEST(ChildGrowthTest, TheChildHudFollowsStageStateAndWhereThePlayerIs) {
    const HudCase cases[] = {
        {"newborn in the nest", 1, true, State::NEST_SITTING, true, false, false, false, false},
        {"newborn hidden", 1, false, State::DISABLED, false, false, false, false, false},
        {"young in the nest", 2, true, State::NEST_SITTING, false, true, false, false, false},
        {"young gone home, player outside", 2, false, State::DISABLED, false, false, false, true, false},
        {"young following", 2, false, State::FOLLOWING, true, false, true, false, true},
        {"young riding", 2, false, State::BACK_SITTING, false, false, true, false, true},
        {"no child", 0, false, State::DISABLED, false, false, false, false, false},
    };
    for (const HudCase& c : cases) {
        FamilyTestWorld game;
        game.LoadScene();
        game.children->childStage = c.stage;
        game.player->insideHouse = c.inside;
        // Without the child object nothing moves the state on while time passes, so combinations
        // can be set directly without playing up to them.
        game.children->child = nullptr;  // the state stays as set
        game.children->state = c.state;
        game.world.StepSeconds(0.25);
        const ChildHud& hud = game.children->hud;
        EXPECT_EQ(hud.IconBillboardShown(), c.iconBillboard) << c.what;
        EXPECT_EQ(hud.BarInsideShown(), c.barInside) << c.what;
        EXPECT_EQ(game.hud->childBarOutside.IsEnable(), c.barOutside) << c.what;
        EXPECT_EQ(hud.CallButtonShown(), c.call) << c.what;
        EXPECT_EQ(hud.UncallButtonShown(), c.uncall) << c.what;
    }
}

TEST(ChildGrowthTest, LeavingTheHomeHidesTheChildInTheNest) {
    FamilyTestWorld game;
    House& home = game.AddHouse(1, 0, 20);
    game.player->haveWife = true;
    game.player->familyHouseId = 1;
    game.player->house = &home;
    game.player->insideHouse = true;
    game.children->childStage = 1;
    game.LoadScene();
    game.world.StepSeconds(0.5);
    ASSERT_EQ(game.children->state, State::NEST_SITTING);
    // Only the player's whereabouts change; the house stays set. The next step must notice this by
    // itself and hide the child, without an event or a button.
    game.player->insideHouse = false;
    game.world.Step();
    EXPECT_EQ(game.children->state, State::DISABLED);
    EXPECT_FALSE(game.childMesh->enabled());
}

}  // namespace
}  // namespace family_test
