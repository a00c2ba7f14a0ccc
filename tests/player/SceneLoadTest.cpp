/*
 * Checks what a scene load hands to the things around the player: golden acorns, the quest board
 * and the HUD's block screen. Each test writes a record, sets up the objects the load will look
 * for and then calls LoadGameScene, so the order matters. The sign-in state, the saved flags and
 * the advertising pause decide the outcome. A recording quest board takes the place of the real
 * one and notes which of its two entry points was called.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/AdScript.h"
#include "game/services/GPScript.h"
#include "game/player/GoldCorn.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

// A quest board that records how the scene load hands it the saved quest.
class RecordingSpawner : public QuestSpawner {
public:
    struct Restored {
        int index, curProgress, neededProgress;
        // Lets whole lists of restored quests be compared in one expectation.
        friend bool operator==(const Restored&, const Restored&) = default;
    };
    std::vector<Restored> restored;
    int preparations = 0;

    void LoadQuest(int index, int curProgress, int neededProgress) override {
        restored.push_back({index, curProgress, neededProgress});
    }
    engine::Task Prepare() override {
        ++preparations;
        // Makes this a coroutine that finishes without waiting, so the load is never held up by
        // the board.
        co_return;
    }
};

struct SceneLoadTest : ::testing::Test {
    SceneLoadTest() {
        auto& services = game.world->CreateObject("Services");
        gp = &services.Attach<GPScript>();
        ads = &services.Attach<AdScript>();
        player.gpScript = gp;
        player.adScript = ads;
        auto& board = game.world->CreateObject("QuestManager");
        auto& quests = board.Attach<QuestManager>();
        spawner = &board.Attach<RecordingSpawner>();
        // The board has to be linked and registered before the first scene load, which is why this
        // happens in the constructor.
        quests.questSpawner = spawner;
        Managers::Of(game.world.world()).questManager = &quests;
    }

    // Must run before LoadGameScene, which numbers the acorns it finds. The id of -1 makes that
    // numbering visible.
    std::vector<GoldCorn*> PlaceGoldCorns(int count) {
        auto& root = game.world->CreateObject("GoldCorns");
        std::vector<GoldCorn*> corns;
        for (int i = 0; i < count; ++i) {
            auto& o = game.world->CreateObject("GoldCorn" + std::to_string(i), &root.transform());
            corns.push_back(&o.Attach<GoldCorn>());
            corns.back()->cornId = -1;
        }
        return corns;
    }
    static std::vector<bool> Present(const std::vector<GoldCorn*>& corns) {
        std::vector<bool> present;
        for (const GoldCorn* c : corns) present.push_back(c->sceneObject().activeFlag());
        return present;
    }

    test::PlayerTestWorld game;
    PlayerManager& player = *game.player;
    GPScript* gp = nullptr;
    AdScript* ads = nullptr;
    RecordingSpawner* spawner = nullptr;
};

// A plain living player without a home or a quest; tests add the one thing they are about.
PlayerManager::SaveData Record() {
    PlayerManager::SaveData r;
    r.level = 3;
    r.curHealth = 80;
    r.lastHouseId = -1;
    return r;
}

TEST_F(SceneLoadTest, GoldenAcornsAreThereForASignedInPlayerWhoHasNotFoundThemAll) {
    struct Case {
        const char* what;
        bool signedIn;
        int collected;
        std::optional<std::vector<bool>> saved;
        std::vector<bool> present;
    };
    // A saved flag of true means the acorn was taken, so {true, false, true} leaves the middle
    // one. A list of another length is ignored as a whole and all three appear. Thirty found hides
    // them whatever the flags say, and 29 does not.
    const Case cases[] = {
        {"not signed in", false, 0, std::vector<bool>{false, false, false}, {false, false, false}},
        {"signed in, saved flags", true, 2, std::vector<bool>{true, false, true}, {false, true, false}},
        {"thirty found", true, 30, std::vector<bool>{false, false, false}, {false, false, false}},
        {"twenty-nine found", true, 29, std::vector<bool>{false, false, false}, {true, true, true}},
        {"flags for another set of acorns", true, 1, std::vector<bool>{true, true}, {true, true, true}},
        {"no flags saved", true, 0, std::nullopt, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // LoadGameScene replaces the squirrel and the homes but not the acorns, so those of the
        // previous row are removed here.
        if (engine::SceneObject* old = game.world->Find("GoldCorns")) game.world->DestroyImmediate(*old);
        std::vector<GoldCorn*> corns = PlaceGoldCorns(3);
        gp->authenticated = c.signedIn;
        PlayerManager::SaveData saved = Record();
        saved.curGoldCorns = c.collected;
        saved.goldCornsState = c.saved;
        game.WriteSave(saved);
        game.LoadGameScene("Main");
        EXPECT_EQ(Present(corns), c.present);
        ASSERT_EQ(player.goldCorns.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(corns[static_cast<std::size_t>(i)]->cornId, i);
    }
}

TEST_F(SceneLoadTest, GoldenAcornFlagsTravelThroughTheSaveAndSurviveWinter) {
    std::vector<GoldCorn*> corns = PlaceGoldCorns(3);
    gp->authenticated = true;
    game.WriteSave(Record());
    game.LoadGameScene("Main");
    // Marks the acorn as taken, the way the save reads it; its object stays where it is.
    corns[1]->isPiked = true;
    player.SaveGame();
    EXPECT_EQ(game.ReadSave().goldCornsState, (std::vector<bool>{false, true, false}));

    // The pointers in corns are dangling from here on and are not used again.
    game.world->DestroyImmediate(*game.world->Find("GoldCorns"));
    game.LoadGameScene("Winter");
    EXPECT_TRUE(player.goldCorns.empty()) << "the winter forest has no golden acorns";
    player.SaveGame();
    // With no acorns in the scene there are no live flags to collect. The loaded ones must be
    // kept, or a winter save would forget what was found.
    EXPECT_EQ(game.ReadSave().goldCornsState, (std::vector<bool>{false, true, false}));
}

TEST_F(SceneLoadTest, ASavedQuestIsRestoredWithItsProgressOtherwiseTheBoardPrepares) {
    PlayerManager::SaveData withQuest = Record();
    withQuest.curQuestId = 4;
    withQuest.curQuestProgress = 2;
    withQuest.neededQuestProgress = 5;
    game.WriteSave(withQuest);
    game.LoadGameScene("Main");
    EXPECT_EQ(spawner->restored, (std::vector<RecordingSpawner::Restored>{{4, 2, 5}}));
    EXPECT_EQ(spawner->preparations, 0);

    // This record has no quest, so the list stays at the one restored before and the board
    // prepares instead.
    game.WriteSave(Record());
    game.LoadGameScene("Main");
    EXPECT_EQ(spawner->restored.size(), 1u);
    EXPECT_EQ(spawner->preparations, 1);
}

TEST_F(SceneLoadTest, DuringTheAdvertisingPauseASleeperOrTheDeadStayBehindTheBlockScreen) {
    struct Case {
        const char* what;
        bool sleeping, dead, adPause;
        bool blocked;
    };
    const Case cases[] = {
        {"asleep, pause on", true, false, true, true},  {"dead, pause on", false, true, true, true},
        {"awake, pause on", false, false, true, false}, {"asleep, pause off", true, false, false, false},
        {"dead, pause off", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowGame* hud = WindowGame::Current(game.world.world());
        ASSERT_NE(hud, nullptr);
        // The HUD outlives the rows, so both fields are reset. EAT differs from the expected
        // SLEEP, which makes the change visible.
        hud->blockScreenOn = false;
        hud->pauseType = PlayerManager::ActionPauseType::EAT;
        PlayerManager::SaveData saved = Record();
        saved.sleeping = c.sleeping;
        saved.isDead = c.dead;
        // A dead player is saved with zero health, so that the flag and the health agree.
        saved.curHealth = c.dead ? 0 : 80;
        saved.adPause = c.adPause;
        game.WriteSave(saved);
        game.LoadGameScene("Main");
        // With the pause on, the dead are put to sleep too. With it off, the load wakes the
        // sleeper, so sleeping matches the block screen in every row.
        EXPECT_EQ(player.sleeping, c.blocked);
        EXPECT_EQ(hud->blockScreenOn, c.blocked);
        if (c.blocked) {
            EXPECT_EQ(hud->pauseType, PlayerManager::ActionPauseType::SLEEP);
        }
        if (!c.adPause) {
            EXPECT_FALSE(player.isDead) << "respawned";
            EXPECT_GT(player.curHealth, 0);
        }
    }
}

}  // namespace
