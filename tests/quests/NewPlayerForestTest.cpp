// A new player in the generated summer forest, led by the quest board as the game ships it:
// whatever quest is offered is played through the squirrel's controls (runs, the pick, eat,
// attack and special buttons) until it completes, and its reward is shown and granted.

#include <gtest/gtest.h>

#include <string>

#include "game/quests/QuestTexts.h"
#include "tests/quests/QuestForest.h"
#include "tests/quests/QuestTestWorld.h"

namespace quests_test {
namespace {

using Item = ItemScript::ItemResource;

// The reward of each kind on completion through its event (hunting: per kill of the target).
int RewardOf(const std::string& kind, const IQuest& quest) {
    const int target = quest.neededQuestProgress();
    if (kind == "HuntMouseQuest" || kind == "HuntSquirrelQuest") return 40 * target;
    if (kind == "HuntSnakeQuest") return 50 * target;
    if (kind == "HuntBadgerQuest") return 60 * target;
    if (kind == "Sleep" || kind == "ExploreQuest") return 40;
    if (kind == "ThirstQuest") return 30;
    if (kind == "WifeQuest") return 100;
    return 60;  // finding a home, the nest, gathering, eating, the golden acorn
}

AIid Hunted(const std::string& kind) {
    if (kind == "HuntMouseQuest") return AIid::MOUSE;
    if (kind == "HuntSquirrelQuest") return AIid::SQUIRREL;
    if (kind == "HuntSnakeQuest") return AIid::SNAKE;
    return AIid::BADGER;
}

class NewPlayerForestTest : public ::testing::Test {
protected:
    // Plays the current quest until the board has none; false if it could not.
    bool Play(const std::string& kind, House*& home) {
        QuestSpawner& board = game.board();
        for (int attempt = 0; attempt < 25 && board.Current(); ++attempt) {
            bool acted = false;
            if (kind == "FindHome") {
                home = NearestHollow();
                acted = home && game.EnterHome(*home);
            } else if (kind == "CraftNest") {
                acted = game.BringHome(Item::BRANCH, *home);
            } else if (kind == "CollectFood") {
                acted = game.BringHome(Item::CORN, *home);
            } else if (kind == "Sleep") {
                acted = game.EnterHome(*home);
                game.script().SleepButton();  // the special button in the SLEEP state
            } else if (kind == "Hungry") {
                acted = game.EatNearest(Item::BERRY);
            } else if (kind == "ThirstQuest") {
                acted = game.Drink();
            } else if (kind.starts_with("Hunt")) {
                acted = game.KillOne(Hunted(kind));
            } else if (kind == "CollectBerryQuest") {
                acted = game.BringHome(Item::BERRY, *home);
            } else if (kind == "CollectCornQuest") {
                acted = game.BringHome(Item::CORN, *home);
            } else if (kind == "CollectMushroomQuest") {
                acted = game.BringHome(Item::MUSHROOM, *home);
            } else if (kind == "ExploreQuest") {
                acted = game.ExploreNearestRegion();
            } else if (kind == "WifeQuest") {
                acted = game.TakeMate();
            } else if (kind == "GoldCornQuest") {
                acted = game.PickGoldCorn();
            }
            if (!acted) {
                ADD_FAILURE() << "could not play " << kind << " (attempt " << attempt << ")";
                return false;
            }
        }
        return board.Current() == nullptr;
    }
    House* NearestHollow() {
        House* best = nullptr;
        for (const auto& h : game.player().houses) {
            if (!best || glm::distance(h->transform().position(), game.Position()) <
                             glm::distance(best->transform().position(), game.Position()))
                best = h.get();
        }
        return best;
    }

    test::TempDir dir;
    QuestForest game{"Main", dir.path() + "/files"};
};

TEST_F(NewPlayerForestTest, FindingAHomeComesFirstAndEveryQuestOfferedThenIsPlayedToItsReward) {
    ASSERT_TRUE(game.loaded());
    std::vector<std::string> played;
    House* home = nullptr;
    for (int n = 0; n < 6; ++n) {
        const int index = game.NextQuest(30);
        ASSERT_GE(index, 0) << "no quest offered after " << played.size();
        IQuest* quest = game.board().Current();
        const std::string kind = kListOrder[index];
        SCOPED_TRACE(kind);
        if (n == 0) {
            EXPECT_EQ(kind, "FindHome") << "a player without a home is offered nothing else";
        }
        EXPECT_EQ(game.QuestName(), QuestTexts::Name(game.world(), quest->helpImageId()));
        EXPECT_EQ(game.QuestProgress(), QuestTexts::Progress(quest->curQuestProgress(), quest->neededQuestProgress()));
        const int reward = RewardOf(kind, *quest);
        const std::int64_t before = game.player().totalExp;
        ASSERT_TRUE(Play(kind, home));
        played.push_back(kind);
        EXPECT_EQ(game.QuestReward(), QuestTexts::Reward(reward));
        EXPECT_GE(game.player().totalExp - before, reward);
        EXPECT_EQ(game.QuestProgress(), "");
        game.Seconds(1);
    }
    std::string sequence;
    for (const std::string& k : played) sequence += " " + k;
    SCOPED_TRACE("played:" + sequence);
    EXPECT_EQ(game.player().house.get(), home);
    EXPECT_GE(game.player().level, 2);
}

TEST_F(NewPlayerForestTest, AHomeThenItsNestThenFoodThenSleepInTheNest) {
    ASSERT_TRUE(game.loaded());
    House* home = nullptr;
    // The board offers the next kind of this path only, as if every other draw were lost.
    for (const char* kind : {"FindHome", "CraftNest", "CollectFood", "Sleep"}) {
        SCOPED_TRACE(kind);
        game.OnlyChance(ListIndexOf(kind));
        ASSERT_EQ(game.NextQuest(30), ListIndexOf(kind));
        IQuest* quest = game.board().Current();
        EXPECT_EQ(game.QuestName(), QuestTexts::Name(game.world(), quest->helpImageId()));
        const int reward = RewardOf(kind, *quest);
        const std::int64_t before = game.player().totalExp;
        ASSERT_TRUE(Play(kind, home));
        EXPECT_EQ(game.QuestReward(), QuestTexts::Reward(reward));
        EXPECT_GE(game.player().totalExp - before, reward);
    }
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->haveNest);
    EXPECT_GT(home->curFood, 0);
}

}  // namespace
}  // namespace quests_test
