/*
 * Checks how the game's managers are started, found and told of scene loads. Most tests build the
 * managers object by hand in an empty test world, with recording managers that note each call in
 * one shared list, and then run ManagersInitializer on it. Others start the whole game on its real
 * content and follow it from the first scene to the menu or beyond. The last group covers the two
 * manager base classes: which of two instances is registered, when it is initialised, and what a
 * lookup does when there is none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/SoundReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/ApplicationQuittingChecker.h"
#include "game/core/FPSChanger.h"
#include "game/wiring/GameComponents.h"
#include "game/core/GameEvent.h"
#include "game/core/ManagerBase.h"
#include "game/core/Managers.h"
#include "game/wiring/ManagersInitializer.h"
#include "game/core/Messenger.h"
#include "game/player/PlayerManager.h"
#include "game/wiring/SaveManager.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DebugManager.h"
#include "game/family/ChildManager.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/GPScript.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"
#include "tests/support/TestWorld.h"

namespace {

// Written by the recording managers and shared by all tests, so SetUp empties it. Each entry is
// the handler's name and the level name it saw when it was called.
std::vector<std::string> handled;

// Gives a question mark when no window manager is registered, so a handler that runs too early
// shows up in the list instead of crashing.
std::string LevelName(engine::World& world) {
    return Managers::Of(world).windowManager ? Managers::Of(world).windowManager->levelName : "?";
}

// Calls the real handler first and records afterwards, because that handler is what sets the new
// level name. The entries of the later handlers show whether they already see it.
struct RecordingWindowManager : WindowManager {
    void OnSceneLoad(const engine::Scene& s, engine::LoadMode m) override {
        WindowManager::OnSceneLoad(s, m);
        handled.push_back("window:" + LevelName(world()));
    }
};
// Records before the real work, so the entry keeps its place in the order whatever that work does.
struct RecordingPlayerManager : PlayerManager {
    void Load(const engine::Scene& s, engine::LoadMode m) override {
        handled.push_back("player:" + LevelName(world()));
        PlayerManager::Load(s, m);
    }
};
// The real handler is left out here, as in the child and item managers below: the tests need only
// the order of the calls, not their effects in an almost empty scene.
struct RecordingSoundManager : SoundManager {
    void OnSceneLoaded(const engine::Scene&, engine::LoadMode) override {
        handled.push_back("sound:" + LevelName(world()));
    }
};
struct RecordingChildManager : ChildManager {
    void Load(const engine::Scene&, engine::LoadMode) override { handled.push_back("child:" + LevelName(world())); }
};
struct RecordingItemManager : ItemManager {
    void Load(const engine::Scene&, engine::LoadMode) override { handled.push_back("item:" + LevelName(world())); }
};
// Stands for a save that cannot be read, to show that start-up outlives the exception.
struct ThrowingSaveManager : SaveManager {
    void Init() override { throw std::runtime_error("disk on fire"); }
};

// Builds the managers object as the start-up scene holds it, with recording managers.
struct ManagersTest : ::testing::Test {
    void SetUp() override { handled.clear(); }
    void TearDown() override {
        world_.reset();  // the managers go first, while the registries they leave are intact
    }

    // The component types derive from the real managers, so the initializer treats them as such.
    // The flag swaps in the save manager that throws; all else is the same in both cases.
    engine::SceneObject& BuildManagers(bool throwingSave) {
        auto& managers = world->CreateObject("Managers");
        auto add = [&](const char* name) -> engine::SceneObject& {
            return world->CreateObject(name, &managers.transform());
        };
        add("WindowManager").Attach<RecordingWindowManager>();
        auto& player = add("PlayerManager").Attach<RecordingPlayerManager>();
        auto& quests = add("QuestManager");
        quests.Attach<QuestManager>();
        quests.Attach<QuestSpawner>();
        add("SoundManager").Attach<RecordingSoundManager>();
        add("ChildManager").Attach<RecordingChildManager>();
        add("SeasonManager").Attach<SeasonManager>();
        add("ItemManager").Attach<RecordingItemManager>();
        if (throwingSave) {
            add("SaveManager").Attach<ThrowingSaveManager>();
        } else {
            add("SaveManager").Attach<SaveManager>();
        }
        // Set by hand because no scene file binds it here. The tests read the result of the
        // sign-in through this reference.
        player.gpScript = &add("GPScript").Attach<GPScript>();
        return managers;
    }

    std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
    test::TestWorld& world = *world_;
};

TEST_F(ManagersTest, SceneLoadsReachTheFiveHandlersInOrderWithTheNewLevelName) {
    world->scenes().LoadNow("Second");  // the scene already loaded at start-up
    ManagersInitializer::Init(BuildManagers(false));
    // For the scene that is already open only the window handler runs; the other four are first
    // called by the next load.
    EXPECT_EQ(handled, (std::vector<std::string>{"window:Second"}));  // run at once for it
    handled.clear();
    world->scenes().LoadNow("Plain");
    // The window handler has to come first: it sets the level name, and the four after it all see
    // Plain and not Second.
    EXPECT_EQ(handled,
              (std::vector<std::string>{"window:Plain", "player:Plain", "sound:Plain", "child:Plain", "item:Plain"}));
    // The managers object survived the single-mode load.
    EXPECT_TRUE(Managers::Of(world.world()).managersObject);
    // The path holds only if the children came along with the managers object, since a single-mode
    // load clears the old scene.
    EXPECT_NE(world->Find("Managers/ItemManager"), nullptr);
}

TEST_F(ManagersTest, InitFillsTheRegistryAndZeroesTheScratchVectors) {
    // The vectors start with other values so that the zeros below can only come from Init.
    Managers::Of(world.world()).helpVector2 = {1, 2};
    Managers::Of(world.world()).helpVector3 = {1, 2, 3};
    ManagersInitializer::Init(BuildManagers(false));
    EXPECT_TRUE(Managers::Of(world.world()).windowManager && Managers::Of(world.world()).playerManager &&
                Managers::Of(world.world()).questManager && Managers::Of(world.world()).soundManager &&
                Managers::Of(world.world()).childManager && Managers::Of(world.world()).seasonManager &&
                Managers::Of(world.world()).itemManager);
    // The spawner is not a manager of its own; it sits on the quest manager's object and is
    // reached through that manager.
    EXPECT_EQ(Managers::Of(world.world()).questManager->questSpawner.get(),
              world->Find("QuestManager")->FindComponent<QuestSpawner>());
    EXPECT_EQ(Managers::Of(world.world()).helpVector2, engine::Vector2(0));
    EXPECT_EQ(Managers::Of(world.world()).helpVector3, engine::Vector3(0));
    EXPECT_TRUE(world->FindFirstOfType<SaveManager>()->dataLoadComplete);
    EXPECT_TRUE(Managers::Of(world.world()).playerManager->gpScript->authEnd);  // sign-in was started
}

TEST_F(ManagersTest, ThrowingSaveManagerLeavesItsFlagUnsetAndStartUpGoesOn) {
    // Captures from before the start-up, as the last check is about what Init itself logs.
    engine::LogCapture log;
    ManagersInitializer::Init(BuildManagers(true));
    EXPECT_FALSE(world->FindFirstOfType<SaveManager>()->dataLoadComplete);
    // The sign-in and the zeroed vectors show that the steps beside the failed save were still
    // carried out.
    EXPECT_TRUE(Managers::Of(world.world()).playerManager->gpScript->authEnd);
    EXPECT_EQ(Managers::Of(world.world()).helpVector3, engine::Vector3(0));
    EXPECT_TRUE(log.lines().empty());  // dropped without a message
}

TEST_F(ManagersTest, ChildManagerListensToItsButtonsWhileItLives) {
    ManagersInitializer::Init(BuildManagers(false));
    for (auto name : {GameEvent::CHILD_EAT_BUTTON, GameEvent::CHILD_SPECIAL_BUTTON, GameEvent::CHILD_CALL_BUTTON,
                      GameEvent::CHILD_UNCALL_BUTTON}) {
        // A broadcast that nobody listens to throws, so a quiet one proves that the child manager
        // has registered for that event.
        EXPECT_NO_THROW(Messenger<>::Broadcast(name)) << name;
    }
    // Destroyed at once and not at the end of a frame, so its listeners are gone before the next
    // line broadcasts. That broadcast then throws for want of a listener.
    world->DestroyImmediate(*world->Find("Managers/ChildManager"));
    EXPECT_ANY_THROW(Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON));
}

TEST_F(ManagersTest, PreloadHandsOverToMenuWhereThePlayersSaveIsApplied) {
    world_.reset();
    world_ = std::make_unique<test::TestWorld>(test::GameContentDir());
    test::TestWorld& game = *world_;
    StartGame(game.world());
    EXPECT_EQ(Managers::Of(world.world()).windowManager->levelName, "Preload");
    // StartGame alone leaves the frame rate uncapped; the target rate is set during the first
    // step.
    EXPECT_EQ(game->application().frameRateCap(), -1);
    game.Step(1);
    EXPECT_EQ(game->application().frameRateCap(), FPSChanger::kTargetFrameRate);
    EXPECT_EQ(Managers::Of(world.world()).windowManager->levelName, "Menu");
    EXPECT_EQ(Managers::Of(world.world()).windowManager->levelCount, 1);
    EXPECT_TRUE(Managers::Of(world.world()).playerManager->dataLoadComplete);
    EXPECT_NE(game->Find("Canvas"), nullptr);  // kept alive with the managers
    // The sound manager took the menu camera's audio source; the master volume is 1.
    ASSERT_TRUE(Managers::Of(world.world()).soundManager->audioSource);
    EXPECT_EQ(&Managers::Of(world.world()).soundManager->audioSource->sceneObject(), game->Find("Main Camera"));
    EXPECT_FLOAT_EQ(engine::SoundReceiver::volume(game.world()), 1.0f);
}

TEST_F(ManagersTest, StartingWithAGameSceneGoesOnFromTheMenuInTheBackground) {
    world_.reset();
    world_ = std::make_unique<test::TestWorld>(test::GameContentDir());
    test::TestWorld& game = *world_;
    StartGame(game.world(), "TestForest");
    game.Step(1);
    EXPECT_EQ(Managers::Of(world.world()).windowManager->levelName, "Menu");
    for (int frame = 0; frame < 120 && Managers::Of(world.world()).windowManager->levelName != "TestForest"; ++frame)
        game.Step(1);
    EXPECT_EQ(Managers::Of(world.world()).windowManager->levelName, "TestForest");
    EXPECT_NE(game->Find("Squirrel"), nullptr);
}

TEST_F(ManagersTest, StartingWithASceneOutsideTheBuildListIsAContentError) {
    world_.reset();
    world_ = std::make_unique<test::TestWorld>(test::GameContentDir());
    // The exception has to come out of StartGame itself, before any frame is stepped, so a
    // mistyped scene name stops the start instead of ending in the menu.
    EXPECT_THROW(StartGame(world_->world(), "Nowhere"), engine::ContentError);
}

// --- Manager<T> and ManagerBase<T> ---

TEST_F(ManagersTest, InstanceWithNoManagerLogsItsNameAndSilentlyAfterQuitting) {
    engine::LogCapture log;
    EXPECT_EQ(CheatManager::Instance(world.world()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // The whole text is compared, so a change to the wording in the manager class has to be made
    // here too. It contains the class name, which tells which manager was missing.
    EXPECT_EQ(log.lines()[0].text, "Менеджер CheatManager не найден");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);

    ApplicationQuittingChecker::Of(world.world()).Initialize();
    world->application().NotifyQuit();
    EXPECT_TRUE(ApplicationQuittingChecker::Of(world.world()).IsQuitting());
    EXPECT_EQ(CheatManager::Instance(world.world()), nullptr);
    // Still one line: the second lookup also returned null, but while the application quits a
    // missing manager is expected and not logged.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Counts its own set-up and tear-down. The counters are static and outlive each world, so a test
// that reads them sets them to zero first.
struct CountingManager : Manager<CountingManager> {
    static inline int initialised = 0;
    static inline int destroyed = 0;
    void OnManagerInitialize() override { ++initialised; }
    void OnManagerDestroy() override { ++destroyed; }
};

TEST_F(ManagersTest, OnlyTheFirstOfTwoManagersIsRegisteredAndInitialised) {
    CountingManager::initialised = 0;
    CountingManager::destroyed = 0;  // the other tests' managers count when their worlds go
    auto& first = world->CreateObject("First").Attach<CountingManager>();
    auto& second = world->CreateObject("Second").Attach<CountingManager>();
    EXPECT_TRUE(first.isInited);  // becoming active ran Init
    // The second one stays in the scene but is neither registered nor initialised as long as the
    // first is there.
    EXPECT_FALSE(second.isInited);
    EXPECT_EQ(CountingManager::Instance(world.world()), &first);
    world.Step(1);  // starting does not change it
    EXPECT_EQ(CountingManager::initialised, 1);
    EXPECT_FALSE(second.isInited);
    EXPECT_TRUE(second.sceneObject().alive());

    // Once the first is destroyed, Instance searches again and takes the other one.
    world->DestroyImmediate(first.sceneObject());
    EXPECT_EQ(CountingManager::destroyed, 1);
    EXPECT_EQ(CountingManager::Instance(world.world()), &second);
    // The lookup that adopted the second manager also initialised it, which takes the count from 1
    // to 2.
    EXPECT_EQ(CountingManager::initialised, 2);
}

// The same counter for the other base class, whose hook has a different name and which logs
// nothing when no instance is found.
struct CountingManagerBase : ManagerBase<CountingManagerBase> {
    static inline int initialised = 0;
    void OnInit() override { ++initialised; }
};

TEST_F(ManagersTest, TheSecondBaseRegistersTheSameWayAndSaysNothingWhenMissing) {
    CountingManagerBase::initialised = 0;
    engine::LogCapture log;
    EXPECT_EQ(CountingManagerBase::Instance(world.world()), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "no \"not found\" line for the second base";
    auto& first = world->CreateObject("First").Attach<CountingManagerBase>();
    auto& second = world->CreateObject("Second").Attach<CountingManagerBase>();
    EXPECT_EQ(CountingManagerBase::Instance(world.world()), &first);
    EXPECT_FALSE(second.isInited);
    world.Step(1);
    EXPECT_EQ(CountingManagerBase::initialised, 1);
    world->DestroyImmediate(first.sceneObject());
    EXPECT_EQ(CountingManagerBase::Instance(world.world()), &second);
    // One for the first manager when it became active, one for the second when the lookup took it
    // over.
    EXPECT_EQ(CountingManagerBase::initialised, 2);
}

TEST_F(ManagersTest, InstanceFindsAndInitialisesAnInactiveLaterActivatedManager) {
    CountingManager::initialised = 0;
    auto& object = world->CreateObject("Later");
    // Switched off before the manager is attached, because attaching to an active object would run
    // Init at once.
    object.Activate(false);
    auto& manager = object.Attach<CountingManager>();
    engine::LogCapture log;
    EXPECT_EQ(CountingManager::Instance(world.world()), nullptr);  // inactive objects are not found
    object.Activate(true);
    // Activation alone initialises the manager; no lookup has found it up to this point.
    EXPECT_TRUE(manager.isInited);
    EXPECT_EQ(CountingManager::Instance(world.world()), &manager);
}

}  // namespace
