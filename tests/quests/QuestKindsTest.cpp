/*
 * Checks on small worlds when the quest board may offer each kind of quest, what moves a running
 * quest on and how much experience it pays. A case first puts the player, home, family and season
 * into a state, then asks the entry test or begins the quest, and drives it with events sent
 * through the spawner or with frames that let timed checks run. Results are read from the
 * spawner's current quest, the board's labels and the change in total experience. State goes in
 * before the quest begins, because some quests take their target or their home from it at that
 * moment. The later tests use a fixture with three hollows and check the on-screen markers that
 * lead to them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/quests/QuestTexts.h"
#include "tests/quests/QuestTestWorld.h"

namespace quests_test {
namespace {

using StateSetup = std::function<void(QuestTestWorld&)>;

// A player with a home (no nest), at level 3, in summer.
void Settled(QuestTestWorld& g) {
    // The home becomes player->house, which setups layered on top of this one dereference without
    // a check.
    g.GiveHome();
    g.player->level = 3;
}

// Runs Settled first, so `more` can override what it set: a row that sets level 2 wins over level
// 3. `more` is captured by value because the returned function outlives this call.
StateSetup With(StateSetup more) {
    return [more](QuestTestWorld& g) {
        Settled(g);
        more(g);
    };
}

// Changes the season and nothing else, so it can be handed over as a setup itself or called inside
// a larger one.
void Winter(QuestTestWorld& g) { g.seasons->curSeason = Season::WINTER; }

// Signs in and makes the achievement query answer yes for whatever name it is asked. Both halves
// matter: the entry table has a row that is signed in without this answer, and the quest is not
// offered there.
void OpenAchievements(QuestTestWorld& g) {
    g.SignIn(true);
    Managers::Of(g.world.world()).questManager->achievementOpen = [](std::string_view) { return true; };
}

// One row of the entry table. `state` only labels a failure; what is really tested is the world
// after `setup` has run.
struct EntryCase {
    const char* kind;
    const char* state;
    StateSetup setup;
    bool offered;
};

// Rows that refuse a quest mostly start from a state that would offer it and spoil one condition,
// so a failure points at that condition. Limits are tested from both sides: hunger 30 is offered
// and 31 is not, a nest at 69 is and at 70 is not, a store of 9 is and of 10 is not.
TEST(QuestKindsTest, EachKindIsOfferedOnlyWhenItsEntryTestHolds) {
    // Leaves the world as it is built, which has no home: FindHome is offered there and CraftNest
    // is not.
    const StateSetup none = [](QuestTestWorld&) {};
    const std::vector<EntryCase> cases = {
        {"FindHome", "no home", none, true},
        {"FindHome", "a home", Settled, false},
        {"CraftNest", "a home without a nest", Settled, true},
        {"CraftNest", "a home with a nest", With([](QuestTestWorld& g) { g.player->house->haveNest = true; }), false},
        {"CraftNest", "no home", none, false},
        {"Sleep", "a nest and tired", With([](QuestTestWorld& g) { g.player->house->nestDurability = 50; }), true},
        {"Sleep", "no nest left", Settled, false},
        {"Sleep", "rested", With([](QuestTestWorld& g) {
             // The durability is the same as in the offered row, so only the sleep value can turn
             // the quest down. Being exactly at sleepEnableValue already counts as rested.
             g.player->house->nestDurability = 50;
             g.player->curSleep = g.player->sleepEnableValue;
         }),
         false},
        {"Hungry", "at 30 of 100", With([](QuestTestWorld& g) { g.player->curHungry = 30; }), true},
        {"Hungry", "at 31 of 100", With([](QuestTestWorld& g) { g.player->curHungry = 31; }), false},
        {"Hungry", "hungry without a home", [](QuestTestWorld& g) { g.player->curHungry = 10; }, false},
        {"HuntSquirrelQuest", "level 3", Settled, true},
        {"HuntSquirrelQuest", "level 2", With([](QuestTestWorld& g) { g.player->level = 2; }), false},
        {"CollectFood", "level 0", With([](QuestTestWorld& g) { g.player->level = 0; }), true},
        {"CollectFood", "level 2", With([](QuestTestWorld& g) { g.player->level = 2; }), true},
        {"CollectFood", "level 3", Settled, false},
        {"CollectFood", "no home", [](QuestTestWorld& g) { g.player->level = 1; }, false},
        {"WifeQuest", "summer, no mate", Settled, true},
        {"WifeQuest", "winter", With(Winter), false},
        {"WifeQuest", "a mate", With([](QuestTestWorld& g) { g.player->haveWife = true; }), false},
        {"WifeQuest", "below the mate's level", With([](QuestTestWorld& g) { g.player->level = 1; }), false},
        {"ChildQuest", "a mate, no child", With([](QuestTestWorld& g) { g.player->haveWife = true; }), true},
        {"ChildQuest", "a child", With([](QuestTestWorld& g) {
             // The mate stays, as in the offered row, so the child alone is the reason for the
             // refusal.
             g.player->haveWife = true;
             g.children->childStage = 1;
         }),
         false},
        {"ChildQuest", "winter", With([](QuestTestWorld& g) {
             g.player->haveWife = true;
             Winter(g);
         }),
         false},
        {"ChildQuest", "no mate", Settled, false},
        {"GoldCornQuest", "signed in, achievement open", With(OpenAchievements), true},
        {"GoldCornQuest", "not signed in", With([](QuestTestWorld& g) {
             // The order matters: OpenAchievements also signs in, so signing out has to come after
             // it. The achievement stays open, which leaves the missing sign-in as the only
             // obstacle.
             OpenAchievements(g);
             g.SignIn(false);
         }),
         false},
        {"GoldCornQuest", "achievement missing or done", With([](QuestTestWorld& g) { g.SignIn(true); }), false},
        {"GoldCornQuest", "winter", With([](QuestTestWorld& g) {
             OpenAchievements(g);
             Winter(g);
         }),
         false},
        {"ExploreQuest", "signed in at level 3", With(OpenAchievements), true},
        {"ExploreQuest", "level 2", With([](QuestTestWorld& g) {
             OpenAchievements(g);
             g.player->level = 2;
         }),
         false},
        {"ExploreQuest", "no home",
         [](QuestTestWorld& g) {
             // Settled is not used here because it would give a home. The level is therefore set
             // by hand, above the needed 3, so that it cannot be what refuses the quest.
             OpenAchievements(g);
             g.player->level = 5;
         },
         false},
        {"RepairNestQuest", "nest at 69", With([](QuestTestWorld& g) {
             // haveNest is set by hand because Settled gives a hollow without a nest, and
             // RepairNestQuest is refused there whatever the durability.
             g.player->house->haveNest = true;
             g.player->house->nestDurability = 69;
         }),
         true},
        {"RepairNestQuest", "nest at 70", With([](QuestTestWorld& g) {
             g.player->house->haveNest = true;
             g.player->house->nestDurability = 70;
         }),
         false},
        {"RepairNestQuest", "no nest", Settled, false},
        {"HuntMouseQuest", "a home at level 1", With([](QuestTestWorld& g) { g.player->level = 1; }), true},
        {"HuntMouseQuest", "no home", none, false},
        {"HuntSnakeQuest", "summer at level 3", Settled, true},
        {"HuntSnakeQuest", "winter", With(Winter), false},
        {"CollectBerryQuest", "summer at level 3", Settled, true},
        {"CollectBerryQuest", "winter", With(Winter), false},
        {"CollectBerryQuest", "level 2", With([](QuestTestWorld& g) { g.player->level = 2; }), false},
        {"CollectCornQuest", "winter at level 3", With(Winter), true},
        {"CollectCornQuest", "level 2", With([](QuestTestWorld& g) { g.player->level = 2; }), false},
        {"CollectMushroomQuest", "summer at level 3", Settled, true},
        {"CollectMushroomQuest", "winter", With(Winter), false},
        {"ThirstQuest", "thirsty", With([](QuestTestWorld& g) { g.player->thirsty = true; }), true},
        {"ThirstQuest", "not thirsty", Settled, false},
        {"ChildGrowQuest", "stage 1", With([](QuestTestWorld& g) {
             // A child at stage 1 or 2 can still grow, so both are offered; stage 3 counts as
             // grown up and is refused.
             g.player->haveWife = true;
             g.children->childStage = 1;
         }),
         true},
        {"ChildGrowQuest", "stage 2", With([](QuestTestWorld& g) {
             g.player->haveWife = true;
             g.children->childStage = 2;
         }),
         true},
        {"ChildGrowQuest", "grown up", With([](QuestTestWorld& g) {
             g.player->haveWife = true;
             g.children->childStage = 3;
         }),
         false},
        {"ChildGrowQuest", "winter", With([](QuestTestWorld& g) {
             g.player->haveWife = true;
             g.children->childStage = 1;
             Winter(g);
         }),
         false},
        {"WinterPrepareQuest", "80 percent of summer, store under half", With([](QuestTestWorld& g) {
             // The elapsed time is given as a share of the season's length, so the row does not
             // depend on how long a season is set to last. At 0.8 the quest is offered and at 0.7
             // it is not. The store holds 20, so 9 is just under half.
             g.seasons->curSeason_Cooldown_Mins = 0.8f * g.seasons->CurrentSeasonLength();
             g.player->house->curFood = 9;
         }),
         true},
        {"WinterPrepareQuest", "store at half", With([](QuestTestWorld& g) {
             g.seasons->curSeason_Cooldown_Mins = 0.8f * g.seasons->CurrentSeasonLength();
             g.player->house->curFood = 10;
         }),
         false},
        {"WinterPrepareQuest", "70 percent of summer",
         With([](QuestTestWorld& g) { g.seasons->curSeason_Cooldown_Mins = 0.7f * g.seasons->CurrentSeasonLength(); }),
         false},
        {"GetWarmQuest", "winter at 20 percent warmth", With([](QuestTestWorld& g) {
             // Warmth runs up to 1000, so 200 is 20 percent and is offered, while 300 in the next
             // row is 30 percent and is not.
             Winter(g);
             g.player->freezeStats.curFreeze = 200;
         }),
         true},
        {"GetWarmQuest", "winter at 30 percent warmth", With([](QuestTestWorld& g) {
             Winter(g);
             g.player->freezeStats.curFreeze = 300;
         }),
         false},
        {"GetWarmQuest", "summer", With([](QuestTestWorld& g) { g.player->freezeStats.curFreeze = 200; }), false},
        {"HuntBadgerQuest", "level 3", Settled, true},
        {"HuntBadgerQuest", "level 2", With([](QuestTestWorld& g) { g.player->level = 2; }), false},
        {"IceCornQuest", "winter, ice acorns left", With([](QuestTestWorld& g) {
             OpenAchievements(g);
             Winter(g);
         }),
         true},
        {"IceCornQuest", "every ice acorn found", With([](QuestTestWorld& g) {
             // Achievement and season are as in the offered row; having found as many ice acorns
             // as there are leaves nothing to look for.
             OpenAchievements(g);
             Winter(g);
             g.items->curIceCorns = g.items->maxIceCorns;
         }),
         false},
        {"IceCornQuest", "summer", With(OpenAchievements), false},
    };
    // Each row gets a world of its own, so nothing one setup changes can reach the next row.
    for (const EntryCase& c : cases) {
        QuestTestWorld game;
        c.setup(game);
        EXPECT_EQ(game.Satisfies(c.kind), c.offered) << c.kind << ": " << c.state;
    }
}

// One row of the event table. `reward` also says how the row should end: -1 means the quest must
// still be running and no experience gained, any other value means it is completed and pays
// exactly that much.
struct EventCase {
    const char* kind;
    StateSetup setup;
    int needed;  // 0: the kind's own target
    std::vector<std::pair<QuestEvent, int>> events;
    std::string progress;  // after the events; empty once completed
    int reward;            // -1: not completed
};

// Short names keep the rows of the event table readable. The Id overloads turn a creature or an
// item kind into the plain number that an event carries as its first value.
QuestEvent Kill() { return QuestEvent::AI_KILLED; }
QuestEvent Drop() { return QuestEvent::DROP_IN_HOUSE; }
int Id(AIid kind) { return static_cast<int>(kind); }
int Id(Resource kind) { return static_cast<int>(kind); }

// For several kinds, rows with events that must not count stand beside rows that complete. The
// reward of a hunt grows with its target: one mouse pays 40 and two pay 80, one badger pays 60 and
// two pay 120.
TEST(QuestKindsTest, EachKindCountsItsOwnEventsAndRewardsOnCompletion) {
    const auto thirsty = With([](QuestTestWorld& g) { g.player->thirsty = true; });
    const auto tired = With([](QuestTestWorld& g) { g.player->house->nestDurability = 50; });
    // Level 1 suits both kinds that use it: the entry table offers HuntMouseQuest there, and
    // CollectFood only below level 3.
    const auto low = With([](QuestTestWorld& g) { g.player->level = 1; });
    const std::vector<EventCase> cases = {
        {"HuntMouseQuest", low, 2, {{Kill(), Id(AIid::WOLF)}, {Kill(), Id(AIid::SNAKE)}}, "0/2", -1},
        {"HuntMouseQuest", low, 2, {{Kill(), Id(AIid::MOUSE)}}, "1/2", -1},
        {"HuntMouseQuest",
         low,
         2,
         {{Kill(), Id(AIid::WOLF)}, {Kill(), Id(AIid::MOUSE)}, {Kill(), Id(AIid::MOUSE)}},
         "",
         80},
        {"HuntMouseQuest", low, 1, {{Kill(), Id(AIid::MOUSE)}}, "", 40},
        {"HuntSquirrelQuest", Settled, 2, {{Kill(), Id(AIid::SQUIRREL)}, {Kill(), Id(AIid::SQUIRREL)}}, "", 80},
        {"HuntSnakeQuest", Settled, 2, {{Kill(), Id(AIid::SNAKE)}, {Kill(), Id(AIid::SNAKE)}}, "", 100},
        {"HuntSnakeQuest", Settled, 1, {{Kill(), Id(AIid::BADGER)}}, "0/1", -1},
        {"HuntBadgerQuest", Settled, 1, {{Kill(), Id(AIid::BADGER)}}, "", 60},
        {"HuntBadgerQuest", Settled, 2, {{Kill(), Id(AIid::BADGER)}, {Kill(), Id(AIid::BADGER)}}, "", 120},
        {"CollectFood", low, 3, {{Drop(), Id(Resource::MUSHROOM)}, {Drop(), Id(Resource::BRANCH)}}, "1/3", -1},
        {"CollectFood",
         low,
         3,
         {{Drop(), Id(Resource::MUSHROOM)}, {Drop(), Id(Resource::BERRY)}, {Drop(), Id(Resource::CORN)}},
         "",
         60},
        {"CollectMushroomQuest",
         Settled,
         3,
         {{Drop(), Id(Resource::MUSHROOM)}, {Drop(), Id(Resource::BERRY)}},
         "1/3",
         -1},
        {"CollectMushroomQuest",
         Settled,
         2,
         {{Drop(), Id(Resource::MUSHROOM)}, {Drop(), Id(Resource::MUSHROOM)}},
         "",
         60},
        {"CollectBerryQuest", Settled, 3, {{Drop(), Id(Resource::MUSHROOM)}, {Drop(), Id(Resource::CORN)}}, "0/3", -1},
        {"CollectBerryQuest", Settled, 1, {{Drop(), Id(Resource::BERRY)}}, "", 60},
        {"CollectCornQuest", Settled, 1, {{Drop(), Id(Resource::CORN)}}, "", 60},
        {"Sleep", tired, 0, {{QuestEvent::HOUSE_ENTER, 0}}, "0/1", -1},
        {"Sleep", tired, 0, {{QuestEvent::SLEEPED, 0}}, "", 40},
        {"ThirstQuest", thirsty, 0, {{QuestEvent::FOOD_EATED, 0}}, "0/1", -1},
        {"ThirstQuest", thirsty, 0, {{QuestEvent::WATER_DRINKED, 0}}, "", 30},
        {"WifeQuest", Settled, 0, {{QuestEvent::HAVE_WIFE, 0}}, "", 100},
        {"ChildQuest",
         With([](QuestTestWorld& g) { g.player->haveWife = true; }),
         0,
         {{QuestEvent::HAVE_CHILD, 0}},
         "",
         200},
        {"GoldCornQuest", With(OpenAchievements), 0, {{QuestEvent::ICE_CORN_FINDED, 0}}, "0/1", -1},
        {"GoldCornQuest", With(OpenAchievements), 0, {{QuestEvent::GOLD_CORN_FINDED, 0}}, "", 60},
        {"ExploreQuest", With(OpenAchievements), 0, {{QuestEvent::TERRITORY_EXPLORED, 0}}, "", 40},
        {"IceCornQuest",
         With([](QuestTestWorld& g) {
             // IceCornQuest needs both: the entry table refuses it in summer even with the
             // achievement open.
             OpenAchievements(g);
             Winter(g);
         }),
         0,
         {{QuestEvent::ICE_CORN_FINDED, 0}},
         "",
         100},
    };
    for (const EventCase& c : cases) {
        QuestTestWorld game;
        c.setup(game);
        IQuest* quest = game.Begin(c.kind);
        ASSERT_NE(quest, nullptr) << c.kind;
        // Hunting and gathering quests draw their target at random, so the row fixes it to make
        // progress and reward predictable. The label is written to match, because a row whose
        // events do not count still compares it, for example with "0/2".
        if (c.needed > 0) {
            quest->SetNeededQuestProgress(c.needed);
            game.questProgress->text = QuestTexts::Progress(0, c.needed);
        }
        // Read after the quest has begun, so only what the events earn is measured.
        const std::int64_t before = game.player->totalExp;
        // The events go through the spawner, not straight to the quest, so completion and payment
        // are tested along with the counting. The last argument is 1 for every event here.
        for (const auto& [e, value1] : c.events) game.spawner->SendQuestEvent(e, value1, 1);
        const bool done = c.reward >= 0;
        // No frame is stepped between the events and these checks: the quest ending, the label
        // being cleared and the experience being paid all have to happen inside SendQuestEvent.
        EXPECT_EQ(game.spawner->Current() == nullptr, done) << c.kind << " " << c.progress;
        EXPECT_EQ(game.Progress(), c.progress) << c.kind;
        EXPECT_EQ(game.player->totalExp - before, done ? c.reward : 0) << c.kind << " " << c.progress;
        // The reward label is only compared on completion, since an unfinished quest has not paid
        // anything.
        if (done) {
            EXPECT_EQ(game.Reward(), QuestTexts::Reward(c.reward)) << c.kind;
        }
    }
}

// Begins the same kind under 40 different seeds and looks at the targets drawn. It checks both
// that no target leaves the range and that every value of the range turns up.
TEST(QuestKindsTest, GatheringTargetsAreThreeToFiveAndHuntingTargetsOneOrTwo) {
    struct Case {
        const char* kind;
        int min, max;
    };
    for (const Case c : {Case{"CollectCornQuest", 3, 5}, Case{"HuntBadgerQuest", 1, 2}}) {
        // Indexed directly by the target, hence max + 1 slots: for 3 to 5 there are six, and slots
        // 0 to 2 are never read.
        std::vector<bool> seen(static_cast<std::size_t>(c.max + 1), false);
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            QuestTestWorld game;
            // The seed has to be set before Begin, which is where the target is drawn; set later,
            // it would not vary the target.
            game.world->random().Seed(seed);
            Settled(game);
            IQuest* quest = game.Begin(c.kind);
            ASSERT_NE(quest, nullptr);
            const int target = quest->neededQuestProgress();
            // These two must stop the test, not just report, because the target is used as an
            // index into `seen` right after.
            ASSERT_GE(target, c.min) << c.kind;
            ASSERT_LE(target, c.max) << c.kind;
            seen[static_cast<std::size_t>(target)] = true;
            EXPECT_EQ(game.Progress(), QuestTexts::Progress(0, target));
        }
        // Catches a draw that stays inside the range but never reaches one of its ends, such as 3
        // to 4 instead of 3 to 5.
        for (int t = c.min; t <= c.max; ++t)
            EXPECT_TRUE(seen[static_cast<std::size_t>(t)]) << c.kind << " never aimed at " << t;
    }
}

// Goes through a real drop into the home instead of a hand-made event, so it also covers which
// drops send an event at all.
TEST(QuestKindsTest, BadFoodIsRefusedWithoutAnEventAndAMushroomCountsAsFood) {
    QuestTestWorld game;
    House& home = game.GiveHome();
    game.player->level = 1;
    IQuest* quest = game.Begin("CollectFood");
    ASSERT_NE(quest, nullptr);
    // Fixed at 3 so that one mushroom moves the quest without ending it, and the bad food that
    // follows meets a running quest.
    quest->SetNeededQuestProgress(3);

    ASSERT_TRUE(game.DropIntoHome(home, Resource::MUSHROOM));
    EXPECT_EQ(quest->curQuestProgress(), 1);
    EXPECT_EQ(game.Progress(), "1/3");
    // DropIntoHome returns true for the bad food too, so its result does not tell a counted item
    // from a refused one; the unchanged count and label do.
    ASSERT_TRUE(game.DropIntoHome(home, Resource::BAD_FOOD));
    EXPECT_EQ(quest->curQuestProgress(), 1);
    EXPECT_EQ(game.Progress(), "1/3");
    EXPECT_EQ(game.spawner->Current(), quest);
}

// The target is the hunger value at the start plus 50, so 20 gives 70. The quest can finish in two
// ways with different rewards: 60 when an eating event finds the target reached, 100 when the
// timed check finds it.
TEST(QuestKindsTest, HungryAimsHalfABarHigherAndCompletesByEatingOrByTheCheck) {
    struct Case {
        const char* what;
        bool byEvent;
        int reward;
    };
    for (const Case c : {Case{"eating", true, 60}, Case{"the timed check", false, 100}}) {
        QuestTestWorld game;
        Settled(game);
        game.player->curHungry = 20;
        IQuest* quest = game.Begin("Hungry");
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->neededQuestProgress(), 70) << c.what;
        EXPECT_EQ(quest->curQuestProgress(), 20) << c.what;
        // The label shows the share of the target in percent, with the fraction cut off: 20 / 70
        // is 28.57, shown as 28.
        EXPECT_EQ(game.Progress(), "28/100") << c.what;

        // One short of the target: neither the eating event nor the timed check may finish the
        // quest. The label then reads 98, since 69 / 70 is 98.57 percent.
        game.player->curHungry = 69;
        game.spawner->SendQuestEvent(QuestEvent::FOOD_EATED, 0, 49);
        ASSERT_EQ(game.spawner->Current(), quest) << c.what;
        // Enough frames for the timed check to come round at least once.
        game.Frames(101);
        EXPECT_EQ(game.Progress(), "98/100") << c.what;

        const std::int64_t before = game.player->totalExp;
        // Exactly 70 is enough. From here the two cases part: one sends an eating event and steps
        // no frame, the other sends no event and only lets time pass.
        game.player->curHungry = 70;
        if (c.byEvent)
            game.spawner->SendQuestEvent(QuestEvent::FOOD_EATED, 2, 1);
        else
            game.Frames(101);
        EXPECT_EQ(game.spawner->Current(), nullptr) << c.what;
        EXPECT_EQ(game.player->totalExp - before, c.reward) << c.what;
    }
}

// The events used here name the item but not the hollow, so the quest has to compare the hollow
// the player is in with the one it began with. The test switches player->house back and forth to
// play both sides.
TEST(QuestKindsTest, RepairingTheNestIgnoresBranchesBroughtToAnotherHollow) {
    QuestTestWorld game;
    Settled(game);
    House& bound = *game.player->house;
    // Given an id of its own before the quest begins, so it differs from the second hollow's id,
    // 2.
    bound.houseId = 1;
    bound.haveNest = true;
    bound.nestDurability = 50;
    IQuest* quest = game.Begin("RepairNestQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game.Progress(), "50/100");

    // GiveHome also makes the new hollow player->house, so the next branch counts as brought
    // there.
    House& other = game.GiveHome(2, 60);
    const int branch = Id(Resource::BRANCH);
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, branch, 5);
    EXPECT_EQ(game.Progress(), "50/100");

    game.player->house = &bound;
    // The nest is already at 80, but corn does not repair it, so the label keeps the old 50. Only
    // the branch that follows makes the quest read the durability again.
    bound.nestDurability = 80;
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, Id(Resource::CORN), 5);
    EXPECT_EQ(game.Progress(), "50/100");
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, branch, 5);
    EXPECT_EQ(game.Progress(), "80/100");

    // Even a full nest in the other hollow must not finish the quest, whose own nest is still at
    // 80.
    game.player->house = &other;
    other.nestDurability = 100;
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, branch, 5);
    ASSERT_EQ(game.spawner->Current(), quest);

    game.player->house = &bound;
    bound.nestDurability = 100;
    const std::int64_t before = game.player->totalExp;
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, branch, 5);
    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.player->totalExp - before, 60);
}

// The name and the help image depend on the child's stage, while the two growth actions are
// counted across it. A change of stage must therefore refresh what is shown and leave the count
// alone.
TEST(QuestKindsTest, TheChildGrowthQuestSwitchesItsNameWithTheStageWithoutRestarting) {
    QuestTestWorld game;
    Settled(game);
    game.player->haveWife = true;
    game.children->childStage = 1;
    IQuest* quest = game.Begin("ChildGrowQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->helpImageId(), 17);
    EXPECT_EQ(game.Name(), "Child II");
    EXPECT_EQ(game.Progress(), "0/2");

    game.spawner->SendQuestEvent(QuestEvent::CHILD_GROW_ACTION, 0, 0);
    EXPECT_EQ(game.Progress(), "1/2");
    // No event tells the quest about the new stage; it notices by itself within the next 35
    // frames. The count of 1 and the same quest pointer show that it was not begun anew.
    game.children->childStage = 2;
    game.Frames(35);
    EXPECT_EQ(quest->helpImageId(), 18);
    EXPECT_EQ(game.Name(), "Child III");
    EXPECT_EQ(quest->curQuestProgress(), 1);
    EXPECT_EQ(game.spawner->Current(), quest);

    // The second action fills 2 of 2 and ends the quest. The stage is still 2, so the count is
    // what completes it here, not the child having grown up.
    game.spawner->SendQuestEvent(QuestEvent::CHILD_GROW_ACTION, 0, 0);
    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.Reward(), "+100");
}

// The other way to finish: no growth action is sent, and the quest ends once a timed check sees
// stage 3. It pays the same 100 as finishing by actions.
TEST(QuestKindsTest, TheChildGrowthQuestEndsWhenTheChildHasGrownUp) {
    QuestTestWorld game;
    Settled(game);
    game.player->haveWife = true;
    game.children->childStage = 2;
    IQuest* quest = game.Begin("ChildGrowQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->helpImageId(), 18);
    const std::int64_t before = game.player->totalExp;
    game.children->childStage = 3;
    game.Frames(35);
    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.player->totalExp - before, 100);
}

// The quest measures warmth in raw units with a target of 1000 but shows percent, so 250 reads
// "25/100".
TEST(QuestKindsTest, GettingWarmCompletesOnlyByWarmth) {
    QuestTestWorld game;
    Settled(game);
    Winter(game);
    game.player->freezeStats.curFreeze = 250;
    IQuest* quest = game.Begin("GetWarmQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game.Progress(), "25/100");
    EXPECT_EQ(quest->neededQuestProgress(), 1000);
    // Sends the event kinds from 0 up to ICE_CORN_FINDED, each with a value as large as the
    // target, so a quest that counted any of them would end at once.
    for (int e = 0; e <= static_cast<int>(QuestEvent::ICE_CORN_FINDED); ++e)
        game.spawner->SendQuestEvent(static_cast<QuestEvent>(e), 0, 1000);
    EXPECT_EQ(game.spawner->Current(), quest);

    // Just under the target: 99.95 percent is cut to 99, not rounded up to 100, and the quest goes
    // on.
    game.player->freezeStats.curFreeze = 999.5f;
    game.Frames(35);
    EXPECT_EQ(game.Progress(), "99/100");
    ASSERT_EQ(game.spawner->Current(), quest);

    const std::int64_t before = game.player->totalExp;
    game.player->freezeStats.curFreeze = 1000;
    game.Frames(35);
    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.player->totalExp - before, 100);
}

// Progress is read from the home's own branch count; an event only tells the quest when to look. A
// nest that is finished by a branch pays 60, one found on entering the home pays 20.
TEST(QuestKindsTest, BuildingANestFollowsTheHomesBranchesAndEndsWhenANestIsThere) {
    struct Case {
        const char* what;
        QuestEvent e;
        int reward;
    };
    for (const Case c : {Case{"the last branch", QuestEvent::DROP_IN_HOUSE, 60},
                         Case{"entering a home with a nest", QuestEvent::HOUSE_ENTER, 20}}) {
        QuestTestWorld game;
        Settled(game);
        House& home = *game.player->house;
        home.curNest = 5;
        IQuest* quest = game.Begin("CraftNest");
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(game.Progress(), "5/20") << c.what;
        // The event below carries 3, yet the label goes from 5 to 6: the home's count is shown and
        // the event's amount is not added.
        home.curNest = 6;
        game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, Id(Resource::BRANCH), 3);
        EXPECT_EQ(game.Progress(), "6/20") << c.what;
        // Corn is not building material, so it leaves the label as it is.
        game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, Id(Resource::CORN), 3);
        EXPECT_EQ(game.Progress(), "6/20") << c.what;

        // The home is put into its finished state before the event, because the quest looks at it
        // while handling the event.
        home.haveNest = true;
        home.curNest = 20;
        const std::int64_t before = game.player->totalExp;
        game.spawner->SendQuestEvent(c.e, c.e == QuestEvent::HOUSE_ENTER ? 0 : Id(Resource::BRANCH), 3);
        EXPECT_EQ(game.spawner->Current(), nullptr) << c.what;
        EXPECT_EQ(game.player->totalExp - before, c.reward) << c.what;
    }
}

// Progress mirrors the home's food store, read again when food is dropped there. The start state
// meets the entry test: 0.9 of the season is past the 0.8 needed, and 4 of 20 is under half.
TEST(QuestKindsTest, PreparingForWinterFollowsTheStoreUntilItIsFull) {
    QuestTestWorld game;
    Settled(game);
    House& home = *game.player->house;
    game.seasons->curSeason_Cooldown_Mins = 0.9f * game.seasons->CurrentSeasonLength();
    home.curFood = 4;
    IQuest* quest = game.Begin("WinterPrepareQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game.Progress(), "4/20");
    // The store already holds 12, but a branch is not food, so the label stays at 4 until the corn
    // arrives. The 3 carried by the corn is not added either.
    home.curFood = 12;
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, Id(Resource::BRANCH), 3);
    EXPECT_EQ(game.Progress(), "4/20");
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, Id(Resource::CORN), 3);
    EXPECT_EQ(game.Progress(), "12/20");
    // A full store, 20 of 20, completes the quest as soon as the next food event is handled.
    home.curFood = 20;
    const std::int64_t before = game.player->totalExp;
    game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, Id(Resource::BERRY), 8);
    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.player->totalExp - before, 100);
}

// The label has two phases: the food the home needs first, then the child itself as "0/1". Here
// the frames refresh it, with no event sent.
TEST(QuestKindsTest, TheChildQuestShowsTheFoodNeededThenTheChild) {
    QuestTestWorld game;
    Settled(game);
    House& home = *game.player->house;
    game.player->haveWife = true;
    game.player->familyHouseId = home.houseId;
    home.curFood = 5;
    IQuest* quest = game.Begin("ChildQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game.Name(), "Child I");
    EXPECT_EQ(game.Progress(), "5/17");  // 0.8 of 20, plus one
    home.curFood = 9;
    game.Frames(35);
    EXPECT_EQ(game.Progress(), "9/17");
    // At 16, which is 0.8 of 20, the label already turns to the child, though it counted towards
    // 17. This changes only what is shown; the quest stays current.
    home.curFood = 16;
    game.Frames(35);
    EXPECT_EQ(game.Progress(), "0/1");
    EXPECT_EQ(game.spawner->Current(), quest);
}

}  // namespace
}  // namespace quests_test

namespace quests_test {
namespace {

// Builds the marker panel from the game's own template and puts three hollows around a squirrel at
// the origin. Marker i belongs to player->houses[i], so the tests can compare both by index.
// `panel` and `markers` are plain pointers to objects in the world of `game`.
class FindHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const engine::Json json =
            engine::ObjectReader::ParseFile(test::GameContentDir() + "/templates/HomeImages.json");
        // The steps depend on each other: Build makes the objects, ResolveReferences connects
        // them, and Activate comes last, when they are complete.
        engine::ObjectReader reader(game.world.world(), "HomeImages");
        panel = &reader.Build(json, nullptr, "HomeImages");
        reader.ResolveReferences();
        reader.Activate();
        panel->transform().Reparent(&game.hud->sceneObject().transform());
        // The panel starts switched off, so inactive objects have to be included in the search or
        // no marker would be found.
        markers = panel->FindAllInChildren<engine::Image>(true);
        game.script->transform().SetPosition(Vector3(0));
        // One hollow straight ahead, one straight behind, and one ahead but 400 to the right at a
        // depth of 30, about 86 degrees off the line of sight and so outside the picture.
        for (const Vector3& at : {Vector3(0, 0, 30), Vector3(0, 0, -30), Vector3(400, 0, 30)}) {
            House& hollow = game.AddHouse(static_cast<int>(game.player->houses.size()), 0, 20);
            hollow.sceneObject().transform().SetPosition(at);
            game.player->houses.emplace_back(&hollow);
        }
    }

    // Takes a snapshot in marker order, so a test can compare the whole row at once and also
    // notices a marker that is wrongly on.
    std::vector<bool> Enabled() const {
        std::vector<bool> out;
        for (const engine::Image* marker : markers) out.push_back(marker->enabled());
        return out;
    }

    QuestTestWorld game;
    engine::SceneObject* panel = nullptr;
    std::vector<engine::Image*> markers;
};

// Follows the quest from its start through turning round to entering a hollow. The hollow entered
// is not the first one, which shows that the quest accepts others as well.
TEST_F(FindHomeTest, MarkersPointAtTheHollowsInFrontAndEnteringAnyHollowCompletesIt) {
    ASSERT_EQ(markers.size(), 8u);
    ASSERT_FALSE(panel->activeFlag());
    IQuest* quest = game.Begin("FindHome");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game.Name(), "Find Home");
    EXPECT_EQ(game.Progress(), "0/1");
    game.Frames(2);

    EXPECT_TRUE(panel->activeFlag());
    // In front, behind, in front but off the screen; no hollows for the other markers.
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, false, false, false, false, false}));
    // The first hollow lies straight ahead, so its marker sits in the middle of a 1920 by 1080
    // screen.
    const Vector3 centre = markers[0]->transform().position();
    EXPECT_NEAR(centre.x, 960, 1);
    EXPECT_NEAR(centre.y, 540, 1);
    // The third hollow would fall far beyond the right edge; its marker is held at the edge
    // instead of leaving the screen.
    EXPECT_FLOAT_EQ(markers[2]->transform().position().x, 1920);

    // Turned round, the squirrel faces the second hollow only.
    game.script->transform().SetRotation(engine::Quat::Euler(0, 180, 0));
    // A single frame is enough here: the markers follow the squirrel's direction each frame,
    // unlike the labels that wait for a timed check.
    game.Frames(1);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, false, false, false, false, false}));

    // Enter the hollow behind the first, through the player's enter control.
    House& hollow = *game.player->houses[1];
    // The hollow needs a trigger box for the squirrel to touch. The frames after the move let the
    // physics report the contact, which sets curTargetHouse, the hollow that EnterHouseButton goes
    // into.
    hollow.sceneObject().Attach<engine::BoxCollider>(Vector3(0), Vector3(2)).SetIsTrigger(true);
    game.script->transform().SetPosition(hollow.transform().position());
    game.Frames(3);
    ASSERT_EQ(game.script->curTargetHouse.get(), &hollow);
    const std::int64_t before = game.player->totalExp;
    // Completes the quest within the call: no frame is stepped before the checks that follow.
    game.script->EnterHouseButton();

    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.player->totalExp - before, 60);
    EXPECT_EQ(game.Reward(), "+60");
    // The panel itself stays on after the quest; what disappears are the markers, switched off one
    // by one.
    EXPECT_TRUE(panel->activeFlag());
    EXPECT_EQ(Enabled(), std::vector<bool>(8, false));
    EXPECT_FALSE(game.Satisfies("FindHome"));
}

// The markers are placed through the main camera: the first enabled one tagged for it, as
// cameras come, are switched off and on, and go.
TEST_F(FindHomeTest, MarkersFollowWhicheverCameraIsMain) {
    // The first hollow is straight ahead of the first camera, so a marker at x 960 means that
    // camera is in use, and another value means the second one is.
    ASSERT_NE(game.Begin("FindHome"), nullptr);
    game.Frames(2);
    engine::SceneObject* first = game.world.world().FindTagged("MainCamera");
    ASSERT_NE(first, nullptr);
    auto markerX = [&] { return markers[0]->transform().position().x; };
    ASSERT_NEAR(markerX(), 960, 1);

    engine::SceneObject& second = game.world.world().CreateObject("SecondCamera");
    second.SetTag("MainCamera");
    // Same direction but 10 to the right, so the two cameras place the marker at clearly different
    // points.
    second.transform().SetPose(first->transform().position() + Vector3(10, 0, 0), first->transform().rotation());
    auto& secondCamera = second.Attach<engine::Camera>();
    game.Frames(1);
    EXPECT_NEAR(markerX(), 960, 1);  // the first one still comes first

    first->FindComponent<engine::Camera>()->SetEnabled(false);
    game.Frames(1);
    // Kept as the second camera's reading; the later steps compare with it closely to tell that
    // this camera has taken over again.
    const float fromSecond = markerX();
    EXPECT_LT(fromSecond, 900);  // seen from the right, the hollow lies left of the middle

    first->FindComponent<engine::Camera>()->SetEnabled(true);
    game.Frames(1);
    EXPECT_NEAR(markerX(), 960, 1);

    // The camera is still enabled but no longer tagged, so it must not count as the main one.
    first->SetTag("Untagged");
    game.Frames(1);
    EXPECT_NEAR(markerX(), fromSecond, 1e-3f);

    // Tagged again first, so that being destroyed is the only thing that takes it out of the
    // choice.
    first->SetTag("MainCamera");
    game.world.world().Destroy(*first);
    game.Frames(1);
    EXPECT_NEAR(markerX(), fromSecond, 1e-3f);

    // No enabled main camera is left now. The marker is put at a place no camera would give it, so
    // finding it there afterwards proves it was not touched.
    secondCamera.SetEnabled(false);
    markers[0]->transform().SetPosition(Vector3(-1));
    game.Frames(1);
    EXPECT_EQ(markers[0]->transform().position(), Vector3(-1));  // no camera: left where it was
}

// Each input of a marker's place changes on its own between two frames: the next frame puts
// the marker where it now belongs (or switches it off), a marker moved by hand goes back,
// and while nothing changes it stays.
TEST_F(FindHomeTest, MarkersFollowEachChangeOfWhatTheyShow) {
    // The changes are applied one after another to the same world and add up, so each is compared
    // with the state just before it, not with the start.
    ASSERT_NE(game.Begin("FindHome"), nullptr);
    game.Frames(2);
    engine::Camera* camera = engine::Camera::main(game.world.world());
    ASSERT_NE(camera, nullptr);
    auto& screen = game.world.world().GetSystem<engine::Screen>();
    struct Shown {
        Vector3 at;
        bool on;
        // Compares the position exactly, without a tolerance, so even a tiny drift between two
        // still frames would be noticed.
        bool operator==(const Shown&) const = default;
    };
    auto shown = [&] { return Shown{markers[0]->transform().position(), markers[0]->enabled()}; };
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool changes;
    };
    // `changes` tells whether the marker should differ from before the change. It is false for the
    // marker moved by hand, because the next frame puts it back. Turning the squirrel away comes
    // last, since it switches the marker off.
    const Case cases[] = {
        {"the hollow moved", [&] { game.player->houses[0]->transform().SetPosition(Vector3(5, 0, 30)); }, true},
        {"the camera turned",
         [&] { camera->transform().SetRotation(camera->transform().rotation() * engine::Quat::Euler(0, 5, 0)); }, true},
        {"the field of view widened", [&] { camera->fieldOfView += 10; }, true},
        {"the screen resized", [&] { screen.SetResolution(1280, 720); }, true},
        {"the marker moved by hand", [&] { markers[0]->transform().SetPosition(Vector3(-7)); }, false},
        {"the squirrel turned away", [&] { game.script->transform().SetRotation(engine::Quat::Euler(0, 180, 0)); },
         true},
    };
    Shown last = shown();
    for (const Case& c : cases) {
        c.apply();
        game.Frames(1);
        const Shown now = shown();
        EXPECT_EQ(!(now == last), c.changes) << c.change;
        last = now;
        // A second frame without a change: the marker must neither move on nor flicker.
        game.Frames(1);
        EXPECT_EQ(shown(), now) << c.change << ": still, it stays";
    }
}

TEST_F(FindHomeTest, CancellingLeavesThePanelShownWithEveryMarkerOff) {
    ASSERT_NE(game.Begin("FindHome"), nullptr);
    game.Frames(2);
    // Makes sure a marker was on before the cancel; otherwise finding them all off afterwards
    // would prove nothing.
    ASSERT_TRUE(markers[0]->enabled());
    game.PressCancel();
    game.Frames(2);
    // Cancelling leaves the same picture as completing the quest does: panel on, all eight markers
    // off.
    EXPECT_TRUE(panel->activeFlag());
    EXPECT_EQ(Enabled(), std::vector<bool>(8, false));
}

}  // namespace
}  // namespace quests_test
