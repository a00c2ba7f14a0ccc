// Sleeping in a home through the end of a season in the generated forest: summer gives way
// to the "Winter" scene and winter back to "Main", with the homes' stores and nests kept.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/player/PlayerScript.h"
#include "game/player/NestScript.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "tests/scenarios/GameRun.h"

namespace scenario_test {
namespace {

using Season = SeasonManager::Season;
using Special = WindowManager::SpecialButtonState;

struct Store {
    int curFood;
    bool haveNest;
    bool operator==(const Store&) const = default;
};

std::vector<Store> Stores(PlayerManager& player) {
    std::vector<Store> stores;
    for (const auto& h : player.houses) stores.push_back({h->curFood, h->haveNest});
    return stores;
}

int HomeIndex(PlayerManager& player) {
    for (std::size_t i = 0; i < player.houses.size(); ++i)
        if (player.houses[i].get() == player.house.get()) return static_cast<int>(i);
    return -1;
}

// In the home, on its nest: the sleep control shows; pressing it sleeps, and once the block
// screen is over the next season's scene has loaded behind the loading screen.
void SleepThroughTheSeasonsEnd(GameRun& game, const std::string& nextScene) {
    PlayerManager& player = game.player();
    ASSERT_TRUE(player.insideHouse);
    game.seasons().curSeason_Cooldown_Mins = game.seasons().CurrentSeasonLength();
    NestScript* nest = player.house->FindInChildren<NestScript>(true);
    ASSERT_TRUE(nest);
    ASSERT_TRUE(game.RunTowards(nest->transform().position(), [&] {
        return game.windows().specialButtonState == Special::SLEEP && game.windows().specialButton->activeFlag();
    })) << "no sleep control on the nest";
    ASSERT_TRUE(game.Press("SpecialButton"));
    EXPECT_TRUE(player.sleeping);
    EXPECT_TRUE(game.hud().blockScreenOn);
    ASSERT_TRUE(game.FinishSeasonLoad(nextScene)) << "the season's end did not load " << nextScene;
}

TEST(SeasonChangeTest, SleepingThroughSummersEndLoadsWinterAndWintersEndBringsSummerBack) {
    DataFolder data;
    std::vector<Store> stores;
    int homeIndex = -1;
    {
        GameRun game(data);
        ASSERT_TRUE(game.StartAndPlay());
        PlayerManager& player = game.player();
        ASSERT_GE(player.houses.size(), 4u);
        House& home = *player.houses[3];
        ASSERT_TRUE(game.WalkIntoHome(home));
        EXPECT_FALSE(game.windows().specialButton->activeFlag()) << "inside, the button still offers to go in";
        home.curFood = 24;
        home.haveNest = true;
        home.nestDurability = 100;
        player.houses[0]->curFood = 6;
        player.houses[1]->curNest = 2;
        player.curSleep = 20;
        QuestSpawner& board = *Managers::Of(game.world()).questManager->questSpawner;
        ASSERT_TRUE(game.StepUntil([&] { return board.Current() != nullptr; }, 60 * 10));
        stores = Stores(player);
        homeIndex = HomeIndex(player);
        const int level = player.level;

        ASSERT_NO_FATAL_FAILURE(SleepThroughTheSeasonsEnd(game, "Winter"));
        EXPECT_EQ(game.seasons().curSeason, Season::WINTER);
        EXPECT_EQ(game.seasons().nextSeason, Season::SUMMER);
        EXPECT_FLOAT_EQ(game.seasons().curSeason_Cooldown_Mins, 0);
        EXPECT_EQ(game->application().prefs().GetInt("curAdvice"), 3) << "the winter hint came next";
        ASSERT_EQ(player.houses.size(), stores.size()) << "the winter forest has the same homes";
        EXPECT_EQ(Stores(player), stores);
        EXPECT_EQ(HomeIndex(player), homeIndex);
        EXPECT_TRUE(player.insideHouse) << "the squirrel wakes in its home";
        EXPECT_EQ(player.level, level);
        EXPECT_NEAR(player.curSleep, std::min(player.maxSleep, 20 + player.sleepInsideNest), 2) << "slept in the nest";
        EXPECT_TRUE(game.hud().IsShown());
        EXPECT_FALSE(game.hud().blockScreenOn);
        game.StepSeconds(2);
        game.Quit();
    }

    // Closed in winter, the game opens in winter, and the winter's end brings summer back.
    GameRun game(data);
    ASSERT_TRUE(game.StartAndPlay());
    ASSERT_EQ(game.levelName(), "Winter");
    PlayerManager& player = game.player();
    EXPECT_EQ(Stores(player), stores);
    EXPECT_EQ(HomeIndex(player), homeIndex);
    EXPECT_TRUE(player.insideHouse);

    ASSERT_NO_FATAL_FAILURE(SleepThroughTheSeasonsEnd(game, "Main"));
    EXPECT_EQ(game.seasons().curSeason, Season::SUMMER);
    EXPECT_FLOAT_EQ(game.seasons().curSeason_Cooldown_Mins, 0);
    EXPECT_EQ(Stores(player), stores);
    EXPECT_EQ(HomeIndex(player), homeIndex);
    EXPECT_TRUE(player.insideHouse);

    // The summer reached the managers' file with the next save.
    game.Quit();
    const ManagersLoadResult managers = ManagersSaveFile().Load(data.path());
    ASSERT_EQ(managers.outcome, ManagersLoadOutcome::Loaded);
    ASSERT_TRUE(managers.record.seasonManagerData);
    EXPECT_EQ(managers.record.seasonManagerData->curSeason, SeasonManagerSeason::SUMMER);
}

}  // namespace
}  // namespace scenario_test
