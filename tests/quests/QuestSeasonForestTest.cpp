// The season's end in the generated forest: the game saves with the current quest, ends it
// without reward and loads the winter forest, where the saved quest goes on with its progress
// if it may run in winter and otherwise gives way to a newly drawn one.

#include <gtest/gtest.h>

#include <string>

#include "game/core/save/PlayerSaveFiles.h"
#include "game/interface/WindowLoading.h"
#include "game/quests/QuestTexts.h"
#include "game/world/SeasonManager.h"
#include "tests/quests/QuestForest.h"
#include "tests/quests/QuestTestWorld.h"

namespace quests_test {
namespace {

using Item = ItemScript::ItemResource;

TEST(QuestSeasonForestTest, AtTheSeasonsEndAQuestThatMayRunInWinterGoesOnAndASummerOneIsReplaced) {
    struct Case {
        const char* kind;
        Item food;
        bool continues;
    };
    for (const Case c : {Case{"CollectCornQuest", Item::CORN, true}, Case{"CollectBerryQuest", Item::BERRY, false}}) {
        SCOPED_TRACE(c.kind);
        test::TempDir dir;
        const std::string folder = dir.path() + "/files";
        QuestForest game("Main", folder);
        ASSERT_TRUE(game.loaded());
        ASSERT_EQ(game.NextQuest(), ListIndexOf("FindHome"));
        ASSERT_TRUE(game.EnterHome(*game.player().houses[0]));
        game.player().level = 3;
        game.OnlyChance(ListIndexOf(c.kind));
        ASSERT_EQ(game.NextQuest(), ListIndexOf(c.kind));
        const int needed = game.board().Current()->neededQuestProgress();
        ASSERT_TRUE(game.BringHome(c.food, *game.player().house));
        ASSERT_EQ(game.QuestProgress(), QuestTexts::Progress(1, needed));
        game.board().questSpawnChances.assign(game.board().questSpawnChances.size(), 1.0f);

        // The summer is over; the game leaves for the winter forest.
        SeasonManager& seasons = *Managers::Of(game.world()).seasonManager;
        seasons.curSeason_Cooldown_Mins = seasons.CurrentSeasonLength();
        game.windows().LoadSeasonScene(true);
        EXPECT_EQ(game.board().Current(), nullptr) << "ended without reward";
        EXPECT_EQ(game.QuestName(), "");
        EXPECT_EQ(game.QuestProgress(), "");
        EXPECT_EQ(game.QuestReward(), "");
        const PlayerLoadResult saved = PlayerSaveFiles().Load(folder, true);
        ASSERT_TRUE(saved.record);
        EXPECT_EQ(saved.record->curQuestId, ListIndexOf(c.kind));
        EXPECT_EQ(saved.record->curQuestProgress, 1);
        EXPECT_EQ(saved.record->neededQuestProgress, needed);
        for (int i = 0; i < 900 && !(game.windows().levelName == "Winter" && !game.world().scenes().loading()); ++i)
            game.Step(1);
        ASSERT_EQ(game.windows().levelName, "Winter");
        ASSERT_EQ(seasons.curSeason, SeasonManager::Season::WINTER);
        // The loading screen waits, the game paused, for its resume button.
        auto* loading = dynamic_cast<WindowLoading*>(game.windows().windowLoading.get());
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(loading->InResumeState());
        ASSERT_TRUE(QuestForest::Press(loading->resumeButtonObj->FindComponent<engine::Button>()));
        game.Step(1);
        ASSERT_FALSE(loading->InResumeState());

        if (c.continues) {
            IQuest* quest = game.board().Current();
            ASSERT_NE(quest, nullptr);
            EXPECT_EQ(game.board().curQuestIndex, ListIndexOf(c.kind));
            EXPECT_EQ(game.QuestProgress(), QuestTexts::Progress(1, needed));
            EXPECT_EQ(game.QuestName(), QuestTexts::Name(game.world(), quest->helpImageId()));
        } else {
            EXPECT_EQ(game.board().Current(), nullptr);
            const int next = game.NextQuest();
            ASSERT_GE(next, 0);
            EXPECT_NE(next, ListIndexOf(c.kind));
            EXPECT_TRUE(game.board().Current()->IsSatisfies());
        }
    }
}

}  // namespace
}  // namespace quests_test
