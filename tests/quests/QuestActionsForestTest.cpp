// Every quest kind advanced by the game action itself, not by a raised event, in the
// generated summer forest: the food really carried home, the creature really killed, the
// water really drunk, the acorn really picked, the region really entered, the mate really
// taken. The quest is drawn by the board in a state where its kind fits; one forest serves
// the whole suite, so each test sets the state it needs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/quests/QuestTexts.h"
#include "game/world/SeasonManager.h"
#include "tests/quests/QuestForest.h"
#include "tests/quests/QuestTestWorld.h"

namespace quests_test {
namespace {

using Item = ItemScript::ItemResource;

class QuestActionsForestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new test::TempDir;
        forest = new QuestForest("Main", dir->path() + "/files");
        if (!forest->loaded()) return;
        // A new player's first quest, then a home.
        if (forest->NextQuest() == ListIndexOf("FindHome")) forest->EnterHome(*forest->player().houses[0]);
    }
    static void TearDownTestSuite() {
        delete forest;
        forest = nullptr;
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(forest->loaded());
        ASSERT_NE(Home(), nullptr);
        forest->CancelQuest();
        PlayerManager& player = forest->player();
        player.level = 3;
        player.thirsty = false;
        player.curHungry = player.maxHungry;
        player.curSleep = player.maxSleep;
        House& home = *Home();
        home.haveNest = false;
        home.nestDurability = 0;
        home.curNest = 0;
        home.curFood = home.maxFood;
    }

    static House* Home() { return forest->player().house.get(); }
    QuestForest& game() { return *forest; }

    // The kind drawn by the board; its entry test must hold. After its interval the board
    // draws one kind of the list a frame, so how many frames pass before the only accepted
    // kind comes up depends on where the earlier tests left the forest's random numbers: it
    // averages the length of the list, and the wait allows many times that.
    IQuest* Begin(const char* kind) {
        game().CancelQuest();
        game().OnlyChance(ListIndexOf(kind));
        if (!game().board().preparing()) game().board().StartTask(game().board().Prepare());
        if (game().NextQuest(game().board().questInterval + 30) != ListIndexOf(kind)) return nullptr;
        return game().board().Current();
    }
    // Sets the target of the current quest, as its HUD text shows it.
    void Aim(IQuest& quest, int needed) {
        quest.SetNeededQuestProgress(needed);
        game().hud().questProgress->text = QuestTexts::Progress(quest.curQuestProgress(), needed);
    }
    bool Completed(int reward) const {
        return forest->board().Current() == nullptr && forest->QuestReward() == QuestTexts::Reward(reward);
    }

    static test::TempDir* dir;
    static QuestForest* forest;
};

test::TempDir* QuestActionsForestTest::dir = nullptr;
QuestForest* QuestActionsForestTest::forest = nullptr;

TEST_F(QuestActionsForestTest, GatheringCountsTheFoodCarriedHome) {
    struct Case {
        const char* kind;
        int level;
        Item ignored;  // carried home first: not counted
        Item counted;
    };
    const Case cases[] = {
        {"CollectFood", 1, Item::BRANCH, Item::CORN},
        {"CollectBerryQuest", 3, Item::MUSHROOM, Item::BERRY},
        {"CollectCornQuest", 3, Item::BERRY, Item::CORN},
        {"CollectMushroomQuest", 3, Item::CORN, Item::MUSHROOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        game().player().level = c.level;
        Home()->curFood = 0;
        IQuest* quest = Begin(c.kind);
        ASSERT_NE(quest, nullptr);
        Aim(*quest, 2);
        ASSERT_TRUE(game().BringHome(c.ignored, *Home()));
        EXPECT_EQ(game().QuestProgress(), "0/2");
        ASSERT_TRUE(game().BringHome(c.counted, *Home()));
        EXPECT_EQ(game().QuestProgress(), "1/2");
        ASSERT_TRUE(game().BringHome(c.counted, *Home()));
        EXPECT_TRUE(Completed(60));
    }
}

TEST_F(QuestActionsForestTest, BuildingANestFollowsTheBranchesCarriedHome) {
    Home()->completeNest = 2;
    IQuest* quest = Begin("CraftNest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game().QuestProgress(), "0/2");
    ASSERT_TRUE(game().BringHome(Item::BRANCH, *Home()));
    EXPECT_EQ(game().QuestProgress(), "1/2");
    ASSERT_TRUE(game().BringHome(Item::BRANCH, *Home()));
    EXPECT_TRUE(Home()->haveNest);
    EXPECT_TRUE(Completed(60));
}

TEST_F(QuestActionsForestTest, RepairingAndPreparingForWinterFollowTheHome) {
    Home()->haveNest = true;
    Home()->nestDurability = 50;
    IQuest* repair = Begin("RepairNestQuest");
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(game().QuestProgress(), "50/100");
    ASSERT_TRUE(game().BringHome(Item::BRANCH, *Home()));
    EXPECT_GT(Home()->nestDurability, 50);
    EXPECT_EQ(game().QuestProgress(), QuestTexts::Progress(Home()->nestDurability, 100));
    game().LeaveHome();

    SeasonManager& seasons = *Managers::Of(game().world()).seasonManager;
    seasons.curSeason_Cooldown_Mins = 0.9f * seasons.CurrentSeasonLength();
    Home()->curFood = 0;
    IQuest* winter = Begin("WinterPrepareQuest");
    ASSERT_NE(winter, nullptr);
    ASSERT_TRUE(game().BringHome(Item::CORN, *Home()));
    EXPECT_GT(Home()->curFood, 0);
    EXPECT_EQ(game().QuestProgress(), QuestTexts::Progress(Home()->curFood, Home()->maxFood));
    seasons.curSeason_Cooldown_Mins = 0;
}

TEST_F(QuestActionsForestTest, SleepingInTheNestCompletesTheSleepQuest) {
    Home()->haveNest = true;
    Home()->nestDurability = 80;
    game().player().curSleep = 100;
    ASSERT_NE(Begin("Sleep"), nullptr);
    ASSERT_TRUE(game().EnterHome(*Home()));
    game().script().SleepButton();  // the special button in the SLEEP state
    EXPECT_TRUE(Completed(40));
    game().Seconds(8);  // the night passes
}

TEST_F(QuestActionsForestTest, EatingFoodFoundOutsideFeedsTheHungryQuest) {
    PlayerManager& player = game().player();
    player.curHungry = player.maxHungry / 5;
    IQuest* quest = Begin("Hungry");
    ASSERT_NE(quest, nullptr);
    const std::string before = game().QuestProgress();
    const int hungry = quest->curQuestProgress();
    ASSERT_TRUE(game().EatNearest(Item::CORN));
    ASSERT_EQ(game().board().Current(), quest);
    EXPECT_GT(quest->curQuestProgress(), hungry);
    EXPECT_NE(game().QuestProgress(), before);
}

TEST_F(QuestActionsForestTest, DrinkingAtTheWaterCompletesTheThirstQuest) {
    game().player().thirsty = true;
    ASSERT_NE(Begin("ThirstQuest"), nullptr);
    ASSERT_TRUE(game().Drink());
    EXPECT_TRUE(Completed(30));
    EXPECT_FALSE(game().player().thirsty);
}

TEST_F(QuestActionsForestTest, InWinterOnlyTheWarmthOfTheHollowCompletesGettingWarm) {
    SeasonManager& seasons = *Managers::Of(game().world()).seasonManager;
    FreezeStats& warmth = game().player().freezeStats;
    seasons.curSeason = SeasonManager::Season::WINTER;
    ASSERT_TRUE(game().LeaveHome());
    warmth.curFreeze = 0.25f * warmth.maxFreeze;
    IQuest* quest = Begin("GetWarmQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_LE(quest->curQuestProgress(), static_cast<int>(warmth.curFreeze) + 1);
    EXPECT_EQ(game().QuestProgress(),
              std::to_string(100 * quest->curQuestProgress() / quest->neededQuestProgress()) + "/100");
    // Eating and drinking are no warmth the quest counts.
    game().player().curHungry = game().player().maxHungry / 2;
    ASSERT_TRUE(game().EatNearest(Item::BERRY));
    EXPECT_EQ(game().board().Current(), quest);

    ASSERT_TRUE(game().EnterHome(*Home()));
    bool done = false;
    for (int s = 0; s < 600 && !done; ++s) {
        game().Seconds(1);
        game().player().curHungry = game().player().maxHungry;
        done = game().board().Current() == nullptr;
    }
    EXPECT_TRUE(done) << "warmth " << warmth.curFreeze;
    EXPECT_EQ(game().QuestReward(), QuestTexts::Reward(100));
    EXPECT_EQ(static_cast<int>(warmth.curFreeze), static_cast<int>(warmth.maxFreeze));
    seasons.curSeason = SeasonManager::Season::SUMMER;
}

TEST_F(QuestActionsForestTest, HuntingCountsOnlyTheKindItHunts) {
    struct Case {
        const char* kind;
        AIid other;  // killed first: not counted
        AIid hunted;
        int reward;  // for one kill
    };
    const Case cases[] = {
        {"HuntMouseQuest", AIid::SQUIRREL, AIid::MOUSE, 40},
        {"HuntSquirrelQuest", AIid::MOUSE, AIid::SQUIRREL, 40},
        {"HuntSnakeQuest", AIid::WOLF, AIid::SNAKE, 50},
        {"HuntBadgerQuest", AIid::MOUSE, AIid::BADGER, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IQuest* quest = Begin(c.kind);
        ASSERT_NE(quest, nullptr);
        Aim(*quest, 1);
        ASSERT_TRUE(game().KillOne(c.other));
        EXPECT_EQ(game().board().Current(), quest);
        EXPECT_EQ(game().QuestProgress(), "0/1");
        ASSERT_TRUE(game().KillOne(c.hunted));
        EXPECT_TRUE(Completed(c.reward));
    }
}

TEST_F(QuestActionsForestTest, PickingAGoldenAcornAndEnteringANewRegionCompleteTheirQuests) {
    ASSERT_TRUE(game().LeaveHome());
    ASSERT_NE(Begin("GoldCornQuest"), nullptr);
    ASSERT_TRUE(game().PickGoldCorn()) << "golden acorns are shown while signed in";
    EXPECT_TRUE(Completed(60));

    ASSERT_NE(Begin("ExploreQuest"), nullptr);
    ASSERT_TRUE(game().ExploreNearestRegion()) << "regions not yet explored are there while signed in";
    EXPECT_TRUE(Completed(40));
}

// The family's quests leave a mate and a child in the game, which no later test could undo:
// they play in a forest of their own.
class QuestFamilyForestTest : public QuestActionsForestTest {};

// The family's quests one after the other: a mate taken at a candidate in the forest, a child
// had with it at home, the newborn fed there with what it asks for.
TEST_F(QuestFamilyForestTest, TheFamilyQuestsFollowOneAnother) {
    PlayerManager& player = game().player();
    ASSERT_FALSE(player.haveWife);
    player.ExpGain(player.maxExp - player.curExp);  // a level up shows the candidates
    ASSERT_NE(Begin("WifeQuest"), nullptr);
    const std::int64_t before = player.totalExp;
    ASSERT_TRUE(game().TakeMate()) << "the candidates are shown from level " << player.levelRequiredForWife;
    EXPECT_TRUE(player.haveWife);
    EXPECT_TRUE(Completed(100));
    EXPECT_GE(player.totalExp - before, 100);
    game().Seconds(3);  // the squirrel goes home with its mate
    EXPECT_TRUE(player.insideHouse);

    // Back home with the mate.
    ASSERT_TRUE(player.haveWife);
    ASSERT_EQ(Managers::Of(game().world()).childManager->childStage, 0);
    ASSERT_NE(Begin("ChildQuest"), nullptr);
    EXPECT_EQ(game().QuestProgress(), "0/1") << "the store holds the food for a child";
    ASSERT_TRUE(game().LeaveHome());
    ASSERT_TRUE(game().EnterHome(*Home()));
    for (int i = 0; i < 180 && game().windows().specialButtonState != Special::CHILD_CREATE; ++i) game().Step(1);
    ASSERT_TRUE(game().PressSpecial(Special::CHILD_CREATE)) << "the mate offers a child at home";
    EXPECT_EQ(Managers::Of(game().world()).childManager->childStage, 1);
    EXPECT_TRUE(Completed(200));
    game().Seconds(6);  // the block screen of the new family

    // The newborn in the family home.
    ChildManager& child = *Managers::Of(game().world()).childManager;
    ASSERT_EQ(child.childStage, 1);
    ASSERT_NE(child.needsScript, nullptr);
    IQuest* quest = Begin("ChildGrowQuest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game().QuestName(), QuestTexts::Name(game().world(), 17));
    // The child's own draws would put a new request up a few frames after one is answered, at
    // a frame that depends on how far the forest's clock and random numbers have run: the
    // requests are set here instead; the feeding is the game's own.
    child.needsScript->childNeedChance = {};
    for (int fed = 0; fed < 2; ++fed) {
        SCOPED_TRACE(fed);
        using Need = ChildNeedsScript::ChildNeed;
        const Need need = fed == 0 ? Need::EAT_ACORN : Need::EAT_BERRY;
        child.needsScript->curNeed = need;
        const Item food = need == Need::EAT_ACORN ? Item::CORN : Item::BERRY;
        ASSERT_NE(game().Fetch(food, Home()->transform().position()), nullptr);
        ASSERT_TRUE(game().EnterHome(*Home()));
        // Over to the nest, where the newborn sits.
        ASSERT_TRUE(game().RunTowards(child.child->transform().position(), 3,
                                      [&] { return game().windows().specialButtonState == Special::CHILD_EAT; }));
        ASSERT_TRUE(game().PressSpecial(Special::CHILD_EAT)) << "the newborn takes the carried food at home";
        game().Step(5);
        EXPECT_EQ(child.needsScript->curNeed, Need::NONE);
        if (fed == 0) {
            EXPECT_EQ(game().board().Current(), quest);
            EXPECT_EQ(game().QuestProgress(), "1/2");
            EXPECT_EQ(game().QuestName(), QuestTexts::Name(game().world(), 17));
        } else {
            EXPECT_TRUE(Completed(100));
        }
        game().Seconds(3);
    }
}

}  // namespace
}  // namespace quests_test
