// A new player's first quests in the test forest, played through the player's controls: the
// game starts on a copy of its content whose start-up scene carries the quest board template
// and the home markers, as the game's own scenes will.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestComponents.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kForest = "TestForest";

// The game's content with the markers put into the start-up scene and the board drawing only
// the first three kinds, so that the order of the first quests is fixed.
void WriteContent(const std::string& to) {
    namespace fs = std::filesystem;
    fs::copy(test::GameContentDir(), to, fs::copy_options::recursive);
    const std::string preloadPath = to + "/scenes/Preload.scene.json";
    Json preload = Json::parse(std::ifstream(preloadPath));
    Json chances = Json::array();
    for (int i = 0; i < 22; ++i) chances.push_back(i < 3 ? 1 : 0);
    for (Json& root : preload["objects"]) {
        if (!root.contains("children")) continue;
        for (Json& child : root["children"]) {
            if (child.value("template", "") == "QuestBoard")
                child["overrides"] = {{"QuestSpawner", {{"questSpawnChances", chances}}}};
            else if (child.value("name", "") == "WindowGame")
                child["children"].push_back(Json{{"template", "HomeImages"}});
        }
    }
    std::ofstream(preloadPath) << preload.dump(2);
}

class FirstQuestsForestTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteContent(content);
        RegisterQuestComponents(engine::ComponentRegistry::Global());
        game = std::make_unique<engine::World>(engine::WorldOptions{1, content, folder});
        StartGame(*game);
        game->Step(kFrame);
        ASSERT_TRUE(test::EnterScene(*game, kForest, 600, kFrame));
        player = Managers::Of(*game).playerManager.get();
        script = player->playerScript.get();
        board = Managers::Of(*game).questManager->questSpawner.get();
    }
    void TearDown() override { game.reset(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) game->Step(kFrame);
    }
    // The list index of the quest that becomes current within `seconds`, or -1.
    int NextQuest(double seconds = 20) {
        for (int i = 0; i < seconds / kFrame; ++i) {
            Step(1);
            if (board->Current()) return board->curQuestIndex;
        }
        return -1;
    }
    // Puts the squirrel into the hollow's entrance and uses the enter control there.
    void Enter(House& hollow) {
        const engine::Transform& t = hollow.transform();
        script->transform().SetPosition(t.position() + t.rotation() * Vector3(0, 0.9f, -1.3f));
        Step(3);
        ASSERT_EQ(script->curTargetHouse.get(), &hollow);
        script->EnterHouseButton();
        ASSERT_TRUE(player->insideHouse);
    }
    // Leaves the hollow, takes a branch lying in the forest and drops it in the hollow.
    void BringBranch(House& hollow) {
        script->ExitHouseButton();
        Step(60);
        ItemScript* branch = nullptr;
        for (ItemScript* item : game->FindAllOfType<ItemScript>()) {
            if (item->itemId == ItemScript::ItemResource::BRANCH && item->state() == ItemScript::ItemState::IDLE &&
                item->sceneObject().activeInTree())
                branch = item;
        }
        ASSERT_NE(branch, nullptr);
        script->transform().SetPosition(branch->transform().position() + Vector3(0, 0.3f, 0));
        Step(60);
        script->PickButton();
        ASSERT_EQ(script->pickedItemObj.get(), &branch->sceneObject());
        Enter(hollow);
        Step(60);
        script->PickButton();
        ASSERT_EQ(script->pickedItemObj.get(), nullptr);
    }

    test::TempDir dir;
    std::string content = dir.path() + "/content";
    std::string folder = dir.path() + "/files";
    std::unique_ptr<engine::World> game;
    PlayerManager* player = nullptr;
    PlayerScript* script = nullptr;
    QuestSpawner* board = nullptr;
};

TEST_F(FirstQuestsForestTest, FindAHomeBuildANestAndSleep) {
    ASSERT_EQ(Managers::Of(*game).questManager->count(), 22);
    ASSERT_EQ(NextQuest(), QuestManager::kFindHomeIndex);
    Step(2);
    engine::SceneObject* markers = game->Find("HomeImages");
    ASSERT_NE(markers, nullptr);
    ASSERT_GE(player->houses.size(), 2u);

    House& hollow = *player->houses[1];
    const std::int64_t start = player->totalExp;
    Enter(hollow);
    EXPECT_EQ(board->Current(), nullptr);
    EXPECT_EQ(player->totalExp - start, 60);
    for (const engine::Image* marker : markers->FindAllInChildren<engine::Image>(true)) EXPECT_FALSE(marker->enabled());

    // Two branches keep the building short.
    hollow.completeNest = 2;
    ASSERT_EQ(NextQuest(), 1);
    IQuest* nest = board->Current();
    EXPECT_EQ(nest->neededQuestProgress(), 2);
    BringBranch(hollow);
    EXPECT_EQ(nest->curQuestProgress(), 1);
    const std::int64_t beforeNest = player->totalExp;
    BringBranch(hollow);
    EXPECT_TRUE(hollow.haveNest);
    EXPECT_EQ(board->Current(), nullptr);
    EXPECT_EQ(player->totalExp - beforeNest, 60 + player->expForCollect);  // the quest and the branch

    ASSERT_EQ(NextQuest(), 2);
    const std::int64_t beforeSleep = player->totalExp;
    script->SleepButton();
    EXPECT_EQ(board->Current(), nullptr);
    EXPECT_EQ(player->totalExp - beforeSleep, 40 + player->expForSleep);  // the quest and the sleep
}

}  // namespace
