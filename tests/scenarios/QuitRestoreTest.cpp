// Quitting in the middle of a game and starting again over the same data folder: the quit
// notification saves, and the next run restores everything the save holds.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/player/GoldCorn.h"
#include "tests/scenarios/GameRun.h"

namespace scenario_test {
namespace {

struct HomeState {
    int curFood, maxFood, curNest, completeNest;
    bool haveNest;
    int nestDurability;
    bool visited;
    bool operator==(const HomeState&) const = default;
};

HomeState StateOf(const House& h) {
    return {h.curFood, h.maxFood, h.curNest, h.completeNest, h.haveNest, h.nestDurability, h.playerVisited};
}

// What a player can see of a game, and what the save holds of it.
struct Snapshot {
    int level, curExp, maxExp;
    std::int64_t totalExp;
    int curHealth, curHungry, curSleep;
    bool thirsty;
    std::vector<HomeState> homes;
    int homeIndex;  // the squirrel's home, -1 without one
    bool insideHouse;
    engine::Vector3 position;
    int questIndex, questProgress, questNeeded;
    int curGoldCorns;
    std::vector<bool> goldPicked;
    SeasonManager::Season season;
    float seasonClock;
    float viewDistance, uiScale, sound;
    int language, graphic;
    bool haveWife;
    int familyHouseId;
};

Snapshot Take(GameRun& game) {
    PlayerManager& p = game.player();
    Snapshot s{};
    s.level = p.level;
    s.curExp = p.curExp;
    s.maxExp = p.maxExp;
    s.totalExp = p.totalExp;
    s.curHealth = p.curHealth;
    s.curHungry = p.curHungry;
    s.curSleep = p.curSleep;
    s.thirsty = p.thirsty;
    s.homeIndex = -1;
    for (std::size_t i = 0; i < p.houses.size(); ++i) {
        s.homes.push_back(StateOf(*p.houses[i]));
        if (p.house.get() == p.houses[i].get()) s.homeIndex = static_cast<int>(i);
    }
    s.insideHouse = p.insideHouse;
    s.position = p.playerScript->transform().position();
    QuestSpawner& board = *Managers::Of(game.world()).questManager->questSpawner;
    IQuest* quest = board.Current();
    s.questIndex = quest ? board.curQuestIndex : -1;
    s.questProgress = quest ? quest->curQuestProgress() : 0;
    s.questNeeded = quest ? quest->neededQuestProgress() : 0;
    s.curGoldCorns = p.curGoldCorns;
    for (const auto& corn : p.goldCorns) s.goldPicked.push_back(corn->isPiked);
    s.season = game.seasons().curSeason;
    s.seasonClock = game.seasons().curSeason_Cooldown_Mins;
    WindowSettings& settings = game.settings();
    s.viewDistance = settings.curVeiwDistance;
    s.uiScale = settings.curUIScale;
    s.sound = settings.curSound;
    s.language = settings.curLanguage;
    s.graphic = settings.curGraphic;
    s.haveWife = p.haveWife;
    s.familyHouseId = p.familyHouseId;
    return s;
}

// `enterWear`: what going into a home takes from its nest; the restored squirrel goes into its
// home again.
void ExpectRestored(const Snapshot& was, const Snapshot& now, int maxHealth, int enterWear) {
    EXPECT_EQ(now.level, was.level);
    EXPECT_EQ(now.curExp, was.curExp);
    EXPECT_EQ(now.maxExp, was.maxExp);
    EXPECT_EQ(now.totalExp, was.totalExp);
    // Health is kept as a whole percentage of its maximum, truncated by the quit's save and
    // again by the title's save on Play.
    EXPECT_LE(now.curHealth, was.curHealth);
    EXPECT_GE(now.curHealth, was.curHealth - 2 * maxHealth / 100 - 1);
    EXPECT_EQ(now.curHungry, was.curHungry);
    EXPECT_EQ(now.curSleep, was.curSleep);
    EXPECT_EQ(now.thirsty, was.thirsty);
    ASSERT_EQ(now.homes.size(), was.homes.size());
    for (std::size_t i = 0; i < was.homes.size(); ++i) {
        HomeState expected = was.homes[i];
        if (static_cast<int>(i) == was.homeIndex && expected.haveNest) expected.nestDurability -= enterWear;
        EXPECT_TRUE(now.homes[i] == expected) << "home " << i;
    }
    EXPECT_EQ(now.homeIndex, was.homeIndex);
    EXPECT_EQ(now.insideHouse, was.insideHouse);
    EXPECT_LT(glm::distance(now.position, was.position), 0.5f);
    EXPECT_EQ(now.questIndex, was.questIndex);
    EXPECT_EQ(now.questProgress, was.questProgress);
    EXPECT_EQ(now.questNeeded, was.questNeeded);
    EXPECT_EQ(now.curGoldCorns, was.curGoldCorns);
    EXPECT_EQ(now.goldPicked, was.goldPicked);
    EXPECT_EQ(now.season, was.season);
    EXPECT_FLOAT_EQ(now.seasonClock, was.seasonClock);
    EXPECT_FLOAT_EQ(now.viewDistance, was.viewDistance);
    EXPECT_FLOAT_EQ(now.uiScale, was.uiScale);
    EXPECT_FLOAT_EQ(now.sound, was.sound);
    EXPECT_EQ(now.language, was.language);
    EXPECT_EQ(now.graphic, was.graphic);
    EXPECT_EQ(now.haveWife, was.haveWife);
    EXPECT_EQ(now.familyHouseId, was.familyHouseId);
}

TEST(QuitRestoreTest, TheQuitNotificationSavesAndTheNextRunRestoresTheWholeGame) {
    DataFolder data;
    Snapshot before;
    int homeId = -1;
    {
        GameRun game(data);
        ASSERT_TRUE(game.StartAndPlay());
        PlayerManager& player = game.player();
        ASSERT_GE(player.houses.size(), 3u);
        // A home found on foot, with a store and a nest in it; another one visited earlier.
        House& home = *player.houses[2];
        ASSERT_TRUE(game.WalkIntoHome(home));
        homeId = home.houseId;
        home.curFood = 37;
        home.haveNest = true;
        home.nestDurability = 64;
        player.houses[1]->curNest = 3;
        player.houses[1]->playerVisited = true;
        // Progress a long summer gives.
        player.ExpGain(900);
        ASSERT_GT(player.level, 3) << "the experience raised the level";
        player.curHungry = 41;
        player.curSleep = 77;
        player.thirsty = true;
        player.haveWife = true;
        player.familyHouseId = home.houseId;
        ASSERT_GE(player.goldCorns.size(), 2u);
        player.goldCorns[1]->isPiked = true;
        player.curGoldCorns = 1;
        game.seasons().curSeason_Cooldown_Mins = 12.25f;
        // Settings the player chose.
        WindowSettings& settings = game.settings();
        settings.curVeiwDistance = 0.8f;
        settings.curUIScale = 0.25f;
        settings.curSound = 0.4f;
        settings.curGraphic = 2;
        settings.curLanguage = 1;
        // A quest under way, one that fits the squirrel as it is now (a restored quest that no
        // longer fits gives way to another).
        QuestSpawner& board = *Managers::Of(game.world()).questManager->questSpawner;
        ASSERT_TRUE(game.StepUntil([&] { return board.Current() != nullptr; }, 60 * 10));
        if (!Managers::Of(game.world()).questManager->Helper(board.curQuestIndex)->IsSatisfies()) {
            board.QuestCompleted(-1, true);
            ASSERT_TRUE(game.StepUntil([&] { return board.Current() != nullptr; }, 60 * 10));
        }
        ASSERT_TRUE(Managers::Of(game.world()).questManager->Helper(board.curQuestIndex)->IsSatisfies());
        IQuest& quest = *board.Current();
        quest.SetNeededQuestProgress(std::max(quest.neededQuestProgress(), 5));
        quest.SetCurQuestProgress(2);
        game.Step(5);
        ASSERT_EQ(board.Current(), &quest);
        before = Take(game);
        game.Quit();
    }
    // What the quit wrote is a complete save.
    const PlayerLoadResult saved = PlayerSaveFiles().Load(data.path(), true);
    ASSERT_EQ(saved.outcome, PlayerLoadOutcome::Loaded) << saved.detail;
    EXPECT_EQ(saved.record->level, before.level);
    EXPECT_EQ(saved.record->lastHouseId, homeId);
    EXPECT_EQ(saved.record->curQuestId, before.questIndex);
    EXPECT_EQ(saved.record->curQuestProgress, 2);
    const ManagersLoadResult managers = ManagersSaveFile().Load(data.path());
    ASSERT_EQ(managers.outcome, ManagersLoadOutcome::Loaded) << managers.error;
    ASSERT_TRUE(managers.record.seasonManagerData);
    EXPECT_FLOAT_EQ(managers.record.seasonManagerData->curSeason_Cooldown_Mins, before.seasonClock);

    GameRun next(data);
    ASSERT_TRUE(next.StartToTitle());
    // The title already shows the saved progress and speaks the saved language.
    EXPECT_EQ(next.menu().levelText->text, std::to_string(before.level));
    EXPECT_EQ(next.menu().cornAmountText->text, " x 37");
    EXPECT_EQ(next.settings().curLanguage, 1);
    ASSERT_TRUE(next.PlayToHud());
    ASSERT_EQ(next.levelName(), "Main");
    ExpectRestored(before, Take(next), next.player().maxHealth, next.player().houseDurabilityPerEnter);
    EXPECT_EQ(next.hud().levelText->text, std::to_string(before.level));
}

}  // namespace
}  // namespace scenario_test
