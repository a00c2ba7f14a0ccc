// The current quest survives a restart: the game saves it when it is put in the background,
// and a new game over the same data folder shows it again, with its progress, once the
// forest has loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/quests/QuestTexts.h"
#include "tests/quests/QuestForest.h"

namespace quests_test {
namespace {

constexpr const char* kForest = "TestForest";
constexpr int kFindHome = 0;
constexpr int kCollectFood = 5;

class QuestRestartTest : public ::testing::Test {
protected:
    // A new player's game: the home found in the second hollow, then a food-gathering quest
    // with one food brought home.
    void PlayUntilMidQuest() {
        game = std::make_unique<QuestForest>(kForest, folder);
        ASSERT_TRUE(game->loaded());
        ASSERT_EQ(game->NextQuest(), kFindHome);
        ASSERT_GE(game->player().houses.size(), 2u);
        home = game->player().houses[1].get();
        homeId = home->houseId;
        game->OnlyChance(kCollectFood);
        ASSERT_TRUE(game->EnterHome(*home));
        ASSERT_EQ(game->NextQuest(), kCollectFood);
        needed = game->board().Current()->neededQuestProgress();
        ASSERT_GE(needed, 3);
        ASSERT_TRUE(game->BringHome(ItemScript::ItemResource::MUSHROOM, *home));
        ASSERT_EQ(game->board().Current()->curQuestProgress(), 1);
        ASSERT_EQ(game->QuestProgress(), QuestTexts::Progress(1, needed));
    }
    void Restart() {
        game->world().application().NotifyPause(true);  // the game saves as it goes to the background
        home = nullptr;
        game.reset();
        game = std::make_unique<QuestForest>(kForest, folder);
        ASSERT_TRUE(game->loaded());
    }
    PlayerManager::SaveData SavedRecord() {
        PlayerLoadResult saved = PlayerSaveFiles().Load(folder, true);
        EXPECT_EQ(saved.outcome, PlayerLoadOutcome::Loaded);
        return saved.record ? *saved.record : PlayerManager::SaveData{};
    }

    test::TempDir dir;
    std::string folder = dir.path() + "/files";
    std::unique_ptr<QuestForest> game;
    House* home = nullptr;  // of the game before the restart
    int homeId = -1;
    int needed = 0;
};

TEST_F(QuestRestartTest, AQuestSavedMidwayGoesOnWithItsProgressAfterARestart) {
    PlayUntilMidQuest();
    Restart();
    const PlayerManager::SaveData record = SavedRecord();
    EXPECT_EQ(record.curQuestId, kCollectFood);
    EXPECT_EQ(record.curQuestProgress, 1);
    EXPECT_EQ(record.neededQuestProgress, needed);

    // At once, without a draw: the same kind, its progress and its name on the HUD.
    IQuest* quest = game->board().Current();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game->board().curQuestIndex, kCollectFood);
    EXPECT_EQ(quest->curQuestProgress(), 1);
    EXPECT_EQ(quest->neededQuestProgress(), needed);
    EXPECT_EQ(game->QuestProgress(), QuestTexts::Progress(1, needed));
    EXPECT_EQ(game->QuestName(), QuestTexts::Name(game->world(), kCollectFood));

    // It counts on from there.
    House* again = game->player().house.get();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->houseId, homeId) << "the squirrel is back in its home";
    ASSERT_TRUE(game->BringHome(ItemScript::ItemResource::MUSHROOM, *again));
    EXPECT_EQ(game->board().Current(), quest);
    EXPECT_EQ(game->QuestProgress(), QuestTexts::Progress(2, needed));
}

TEST_F(QuestRestartTest, ASavedQuestThatNoLongerFitsGivesWayToANewlyDrawnOne) {
    PlayUntilMidQuest();
    game->world().application().NotifyPause(true);
    // Gathering any food is a quest of levels up to 2; the save now holds a level-3 squirrel.
    PlayerManager::SaveData record = SavedRecord();
    ASSERT_EQ(record.curQuestId, kCollectFood);
    record.level = 3;
    game.reset();
    ASSERT_TRUE(PlayerSaveFiles().Save(folder, record));
    game = std::make_unique<QuestForest>(kForest, folder);
    ASSERT_TRUE(game->loaded());

    EXPECT_EQ(game->board().Current(), nullptr);
    EXPECT_TRUE(game->board().preparing());
    const int next = game->NextQuest();
    ASSERT_GE(next, 0);
    EXPECT_NE(next, kCollectFood);
    EXPECT_TRUE(game->board().Current()->IsSatisfies());
    EXPECT_EQ(game->QuestName(), QuestTexts::Name(game->world(), game->board().Current()->helpImageId()));
}

TEST_F(QuestRestartTest, BetweenTwoQuestsTheSaveHoldsNoneAndTheNextGameDrawsOne) {
    game = std::make_unique<QuestForest>(kForest, folder);
    ASSERT_TRUE(game->loaded());
    ASSERT_EQ(game->NextQuest(), kFindHome);
    ASSERT_TRUE(game->EnterHome(*game->player().houses[0]));
    ASSERT_EQ(game->board().Current(), nullptr);
    Restart();
    const PlayerManager::SaveData record = SavedRecord();
    EXPECT_EQ(record.curQuestId, -1);
    EXPECT_EQ(record.lastHouseId, 0);

    EXPECT_EQ(game->board().Current(), nullptr);
    EXPECT_TRUE(game->board().preparing());
    const int next = game->NextQuest();
    ASSERT_GE(next, 0);
    EXPECT_NE(next, kFindHome) << "the squirrel has its home back";
}

}  // namespace
}  // namespace quests_test
