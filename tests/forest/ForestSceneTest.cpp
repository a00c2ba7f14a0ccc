// The test forest played end to end: the game starts on its real start-up content, the menu
// hands over to "TestForest" by a background load, and the squirrel runs in it headless.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshView.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"
#include "platform/headless/HeadlessRunner.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// Each test here starts the whole game in its own temporary folder, moves it from the menu into
// the forest and checks it through the player manager. StartInForest has to come first in the run,
// since it creates the world and fills in player and log; a saved record must be written to folder
// before that call to be picked up. From then on Step moves game time in fixed 1/60 second steps,
// so timings count frames and not the machine's clock. Quit ends a run, after which the saving
// tests load the record back from the same folder and compare it.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kForest = "TestForest";

class ForestTest : public ::testing::Test {
protected:
    // Ends the world while the fixture is still whole. The achievement callback writes to events,
    // which is declared last and so destroyed first; left to member destruction, the world would
    // outlive it.
    void TearDown() override { game.reset(); }

    // Starts the game, waits in "Menu", then loads the forest in the background as the
    // menu's play control does, stepping frames until the load has been handled.
    void StartInForest() {
        // The world reads the repository's content but keeps its files under the temporary folder,
        // so runs do not see each other's saves.
        game = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), folder});
        StartGame(*game);
        game->Step(kFrame);
        ASSERT_TRUE(Managers::Of(*game).windowManager);
        ASSERT_EQ(Managers::Of(*game).windowManager->levelName, "Menu");
        player = Managers::Of(*game).playerManager.get();
        ASSERT_TRUE(player);
        // Hooked up before the forest is loaded, so that events raised during the load itself,
        // such as HOUSE_VISITED, are counted.
        player->achieveEventAction = [this](AchievementsEvent e, std::any, std::any) { events.push_back(e); };
        // Created once the menu is up, so the checks on log lines concern the move into the
        // forest.
        log = std::make_unique<engine::LogCapture>();
        // The 600 steps of kFrame come to ten seconds of game time for the background load.
        ASSERT_TRUE(test::EnterScene(*game, kForest, 600, kFrame)) << "the forest did not finish loading";
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) game->Step(kFrame);
    }
    // Runs the world through the headless runner at the same frame length as Step. The saving
    // tests read the record straight afterwards, so it has to be on disk when this returns.
    void Quit() { platform::HeadlessRunner(*game).Run({1, std::nullopt, kFrame}); }

    // Goes through the player's bound script, so it is usable only after the load has set
    // playerScript.
    engine::SceneObject& Squirrel() const { return player->playerScript->sceneObject(); }
    engine::CharacterController& Controller() const { return *Squirrel().FindComponent<engine::CharacterController>(); }
    // The terrain's surface under a world point.
    float GroundAt(float x, float z) const {
        engine::SceneObject* terrain = game->Find("Terrain");
        const auto* collider = terrain->FindComponent<engine::TerrainCollider>();
        const Vector3 origin = terrain->transform().position();
        // The collider takes coordinates relative to the terrain's origin, so the origin is taken
        // off x and z and its height added back. With an origin at x -50, world x 10 is asked for
        // as 60.
        return origin.y + collider->HeightAt(x - origin.x, z - origin.z);
    }

    // Counts every level but Info as an error, so an empty result means that warnings are absent
    // too.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> out;
        for (const engine::LogLine& line : log->lines()) {
            if (line.level != engine::LogLevel::Info) out.push_back(line.text);
        }
        return out;
    }

    // Declared before folder, whose initialiser reads its path.
    test::TempDir dir;
    std::string folder = dir.path() + "/files";
    std::unique_ptr<engine::World> game;
    std::unique_ptr<engine::LogCapture> log;
    // Not owned: it points into the world and dangles once TearDown has reset game.
    PlayerManager* player = nullptr;
    std::vector<AchievementsEvent> events;
};

// The two homes differ in nearly every field, and only the first is visited while only the second
// has a nest, so swapped homes or fields show up. A lastHouseId of -1 stands for no current home;
// 0 and 1 name the homes.
PlayerManager::SaveData RecordWithHomes(int lastHouseId) {
    PlayerManager::SaveData r;
    r.level = 3;
    r.curHealth = 80;
    r.houses =
        std::vector<PlayerManager::HouseData>{{0, 7, 20, 3, 20, false, 0, true}, {0, 12, 40, 0, 20, true, 64, false}};
    r.lastHouseId = lastHouseId;
    return r;
}

TEST_F(ForestTest, TheLoadBindsTheSquirrelCameraSlotsHomesAndBillboards) {
    StartInForest();
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    EXPECT_EQ(log->Count(" level loaded"), 1u);
    // Exactly one: both a missing and a repeated event fail.
    EXPECT_EQ(std::count(events.begin(), events.end(), AchievementsEvent::HOUSE_VISITED), 1);

    engine::SceneObject* squirrel = game->Find("Squirrel");
    ASSERT_TRUE(squirrel);
    // Compared by address with the component on the object found by name, which proves that the
    // handle is bound to this squirrel.
    EXPECT_EQ(player->playerScript.get(), squirrel->FindComponent<PlayerScript>());
    EXPECT_EQ(player->playerMove.get(), squirrel->FindComponent<PlayerMove>());
    ASSERT_TRUE(player->playerMove);
    engine::Camera* camera = engine::Camera::main(*game);
    ASSERT_TRUE(camera);
    EXPECT_EQ(player->orbitCamera.get(), camera->FindComponent<OrbitCamera>());
    ASSERT_TRUE(player->orbitCamera);

    ASSERT_TRUE(player->slotToPick);
    EXPECT_EQ(player->slotToPick->name(), "SlotToPick");
    EXPECT_TRUE(player->slotToPick->transform().IsChildOf(squirrel->transform()));
    ASSERT_TRUE(player->slotToDrop);
    EXPECT_EQ(player->slotToDrop->name(), "SlotToDrop");

    ASSERT_EQ(player->houses.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        House* home = player->houses[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(home);
        // A home sits in houses at the index of its id. The test of the last home relies on this
        // when it expects id 1 to give houses[1].
        EXPECT_EQ(home->houseId, i);
        EXPECT_TRUE(home->houseEnter && home->houseExit && home->foodHeap() && home->nest());
        EXPECT_EQ(home->sceneObject().transform().parent()->sceneObject().name(), "Houses");
    }
    EXPECT_FALSE(player->house);  // a first run has no last home

    ASSERT_TRUE(player->wifeBillboard);
    EXPECT_EQ(player->wifeBillboard->name(), "WifeBillboard");
    ASSERT_TRUE(player->foodHeapBillboard);
    EXPECT_EQ(player->foodHeapBillboard->name(), "FoodHeapBillboard");
    ASSERT_TRUE(player->foodHeapText);
    EXPECT_EQ(player->foodHeapText->sceneObject().name(), "FoodHeapText");

    ASSERT_TRUE(player->wingsObject);
    // The wings are bound although they are switched off, so the binding must also reach inactive
    // objects.
    EXPECT_FALSE(player->wingsObject->activeFlag());
    ASSERT_TRUE(player->bodyObject);
    EXPECT_EQ(player->bodyObject->name(), "PlayerBody");
    EXPECT_FALSE(player->sleeping);
}

TEST_F(ForestTest, ItemsOfEveryKindLieOnTheGroundUnderTheDropSlot) {
    StartInForest();
    Step(5);
    std::set<ItemScript::ItemResource> kinds;
    std::size_t count = 0;
    for (ItemScript* item : player->slotToDrop->FindAllInChildren<ItemScript>(true)) {
        ++count;
        kinds.insert(item->itemId);
        // Checked both ways: bad food must be flagged as food even where it is not wholesome, and
        // an item that is neither must not be flagged.
        EXPECT_EQ(item->isFood, item->IsWholesome() || item->itemId == ItemScript::ItemResource::BAD_FOOD);
        const Vector3 p = item->transform().position();
        EXPECT_NEAR(p.y, GroundAt(p.x, p.z), 0.3f) << item->sceneObject().name();
    }
    EXPECT_GE(count, 10u);
    using R = ItemScript::ItemResource;
    // Set equality fails on an extra kind as well as a missing one, while the count above is only
    // a lower bound.
    EXPECT_EQ(kinds, (std::set<R>{R::BERRY, R::MUSHROOM, R::CORN, R::BAD_FOOD, R::BRANCH}));
}

TEST_F(ForestTest, TheSquirrelLandsOnTheTerrainAndRunsForwardOnTheVerticalAxis) {
    StartInForest();
    // Placed at the start position, it falls onto the ground and stays there.
    const Vector3 start = Squirrel().transform().position();
    EXPECT_NEAR(start.x, player->playerStartPos.x, 1e-4f);
    EXPECT_NEAR(start.z, player->playerStartPos.z, 1e-4f);
    Step(90);
    EXPECT_TRUE(Controller().onGround());
    EXPECT_TRUE(player->playerMove->grounded);
    const Vector3 rest = Squirrel().transform().position();
    // The squirrel's position rides 0.5 above the surface it stands on, so that much is taken off
    // before comparing with the ground.
    EXPECT_NEAR(rest.y - 0.5f, GroundAt(rest.x, rest.z), 0.1f);
    EXPECT_NEAR(rest.z, start.z, 0.05f);  // no input: it stands still

    auto& input = game->GetSystem<engine::Input>().UseScriptedInput();
    input.SetAxis("Vertical", 1);
    Step(60);
    input.SetAxis("Vertical", 0);
    const Vector3 ran = Squirrel().transform().position();
    const Vector3 forward = Squirrel().transform().forward();
    EXPECT_GT(ran.z - rest.z, 5.0f);  // moveSpeed 10 for one second, less the start-up
    EXPECT_NEAR(ran.x, rest.x, 0.5f);
    // For a unit vector, 0.9 allows about 25 degrees off the z axis.
    EXPECT_GT(forward.z, 0.9f);
    Step(30);
    EXPECT_TRUE(player->playerMove->grounded);
    const Vector3 after = Squirrel().transform().position();
    EXPECT_NEAR(after.y - 0.5f, GroundAt(after.x, after.z), 0.15f);
}

TEST_F(ForestTest, SavedHomesApplyAndAQuitWritesThemBack) {
    // Written before the game starts, since the record is applied while the game and forest load.
    ASSERT_TRUE(PlayerSaveFiles().Save(folder, RecordWithHomes(-1)));
    StartInForest();
    ASSERT_TRUE(player->haveData);
    ASSERT_EQ(player->houses.size(), 2u);
    House& first = *player->houses[0];
    House& second = *player->houses[1];
    EXPECT_EQ(first.curFood, 7);
    EXPECT_EQ(first.maxFood, 20);
    EXPECT_EQ(first.curNest, 3);
    EXPECT_TRUE(first.playerVisited);
    EXPECT_EQ(second.curFood, 12);
    EXPECT_EQ(second.maxFood, 40);
    EXPECT_TRUE(second.haveNest);
    EXPECT_EQ(second.nestDurability, 64);
    EXPECT_FALSE(second.playerVisited);
    EXPECT_FALSE(player->house);
    EXPECT_EQ(player->level, 3);

    Step(30);
    // One value is changed in each home, 12 to 15 and 3 to 4, so the record read back can only
    // match if the quit saves the live homes and not the values once loaded.
    second.curFood = 15;
    first.curNest = 4;
    Quit();

    PlayerLoadResult back = PlayerSaveFiles().Load(folder, true);
    ASSERT_EQ(back.outcome, PlayerLoadOutcome::Loaded);
    ASSERT_TRUE(back.record && back.record->houses);
    const auto& homes = *back.record->houses;
    ASSERT_EQ(homes.size(), 2u);
    // Compares the whole entry, so the fields left alone must survive the round trip as well.
    EXPECT_EQ(homes[0], (PlayerManager::HouseData{0, 7, 20, 4, 20, false, 0, true}));
    EXPECT_EQ(homes[1], (PlayerManager::HouseData{0, 15, 40, 0, 20, true, 64, false}));
    EXPECT_EQ(back.record->lastHouseId, -1);
    EXPECT_EQ(back.record->level, 3);
}

TEST_F(ForestTest, TheRecordsLastHomeBecomesTheCurrentHome) {
    ASSERT_TRUE(PlayerSaveFiles().Save(folder, RecordWithHomes(1)));
    StartInForest();
    ASSERT_EQ(player->houses.size(), 2u);
    EXPECT_EQ(player->house.get(), player->houses[1].get());
    Quit();
    PlayerLoadResult back = PlayerSaveFiles().Load(folder, true);
    ASSERT_TRUE(back.record);
    EXPECT_EQ(back.record->lastHouseId, 1);
}

TEST_F(ForestTest, ASleepOutdoorsEndsWhenTheBlockScreenHasCleared) {
    StartInForest();
    Step(90);
    ASSERT_TRUE(player->playerMove->grounded);
    WindowGame* hud = WindowGame::Current(*game);
    ASSERT_TRUE(hud) << "the start-up canvas carries the HUD";
    // Taken before the button is pressed, because the rest is added at once, with no frame stepped
    // in between.
    const int rested = player->curSleep;
    player->playerScript->SleepButton();
    EXPECT_TRUE(player->sleeping);
    EXPECT_TRUE(hud->blockScreenOn);
    EXPECT_EQ(hud->pauseType, PlayerManager::ActionPauseType::SLEEP);
    // The gain stops at maxSleep: with 95 rested, a gain of 10 and a limit of 100, the result is
    // 100.
    EXPECT_EQ(player->curSleep, std::min(rested + player->sleepOutside, player->maxSleep));

    // The sleep is looked at after 240 frames and again after 420. Two fades of 100 frames use 200
    // of them, so the time between the fades may last from 40 to 220 frames.
    Step(60 * 4);
    EXPECT_TRUE(player->sleeping) << "still behind the screen";
    // The fades step once a frame: at 60 frames a second they take 100 frames each.
    Step(60 * 3);
    EXPECT_FALSE(hud->blockScreenOn);
    EXPECT_FALSE(player->sleeping);
}

TEST_F(ForestTest, AFirstRunSavesTheSettingsWindowsValues) {
    StartInForest();
    WindowSettings* settings = WindowSettings::Current(*game);
    ASSERT_TRUE(settings) << "the start-up canvas carries the settings";
    EXPECT_TRUE(settings->canvasScaler);
    // Changed on the window and not on the player, so the saved value shows that the quit reads
    // the window.
    settings->curSound = 0.6f;
    Quit();
    PlayerLoadResult back = PlayerSaveFiles().Load(folder, true);
    ASSERT_TRUE(back.record);
    EXPECT_FLOAT_EQ(back.record->curSound, 0.6f);
    // The window can still be read here, as the world lives on until TearDown.
    EXPECT_FLOAT_EQ(back.record->curUIScale, settings->curUIScale);
}

}  // namespace
