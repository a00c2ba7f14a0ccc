// A whole year played headless on the real start-up content: first with the test forest as
// the summer scene and the same forest with a buried ice acorn and the snowfall as the winter
// scene, then in the generated summer and winter forests, worked through the player's keys.

#include <gtest/gtest.h>

#include "game/interface/WindowLoading.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/ui/UiPress.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "engine/audio/AudioSource.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/SnowflakesScript.h"
#include "tests/support/ForestPlayer.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using Season = SeasonManager::Season;
using SpecialButtonState = WindowManager::SpecialButtonState;
using engine::Vector3;
// Where the winter scene puts the spot that holds both the ice acorn and its heap.
const engine::Vector3 kIceCornAt(4, 0, 4);

// A missing or malformed file makes the parser throw, which fails the test at once instead of
// giving it an empty scene.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// The game's content with "Main" and "Winter" made from the test forest.
class YearContent {
public:
    // Builds the folder in an order that matters: the directories come first because the links and
    // files go inside them. Templates and materials are linked to the real content, while the
    // start-up scenes are copied next to the two generated ones.
    YearContent() {
        const std::string game = test::GameContentDir();
        fs::create_directories(path() + "/scenes");
        fs::create_directory_symlink(game + "/templates", path() + "/templates");
        fs::create_directory_symlink(game + "/materials", path() + "/materials");
        for (const char* scene : {"Preload", "Menu"})
            fs::copy_file(game + "/scenes/" + scene + ".scene.json", path() + "/scenes/" + scene + ".scene.json");
        std::ofstream(path() + "/build.json") << R"({"scenes": ["Preload", "Menu", "Main", "Winter"]})";
        nlohmann::json forest = ReadJson(game + "/scenes/TestForest.scene.json");
        // Written before the winter objects are added below, so summer has neither the ice acorn
        // nor the snowfall.
        std::ofstream(path() + "/scenes/Main.scene.json") << forest.dump();
        // Acorn and heap are children of one spot and nothing here links them to each other; the
        // heap has to find its acorn when the scene loads.
        forest["objects"].push_back(
            {{"name", "IceCorns"},
             {"children",
              {{{"name", "Spot"},
                {"position", {kIceCornAt.x, kIceCornAt.y, kIceCornAt.z}},
                {"children",
                 {{{"template", "IceCorn"}, {"overrides", {{"IceCornScript", {{"isBurried", true}}}}}},
                  {{"template", "SnowHeap"}}}}}}}});
        forest["objects"].push_back({{"template", "Snowfall"}});
        std::ofstream(path() + "/scenes/Winter.scene.json") << forest.dump();
    }
    std::string path() const { return dir_.path() + "/content"; }

private:
    test::TempDir dir_;
};

// A running game with its own save folder, plus the steps a test repeats: waiting for a scene,
// filling the season clock, sleeping and reading the saves back. It starts at "Preload" and stands
// in "Menu" once constructed.
class Year {
public:
    // On the test forest's year, or on the content in `contentDir`.
    explicit Year(const std::string& contentDir = {})
        : worldPtr(std::make_unique<engine::World>(
              engine::WorldOptions{1, contentDir.empty() ? content.path() : contentDir, folder})),
          world(*worldPtr) {
        // The world was given this path in the initialisers, but the directory has to exist before
        // the game starts and uses it.
        fs::create_directories(folder);
        StartGame(world);
        world.Step(kFrame);  // "Preload" hands over to "Menu"
    }
    ~Year() {
        worldPtr.reset();  // its managers unsubscribe from the messenger first
    }

    static constexpr double kFrame = 1.0 / 60;
    SeasonManager& seasons() { return *Managers::Of(world).seasonManager; }
    PlayerManager& player() { return *Managers::Of(world).playerManager; }
    std::string scene() { return world.scenes().activeScene().name; }

    // Runs whole frames until their sum reaches the wanted time, so the simulated time is rounded
    // up to a frame.
    void StepSeconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) world.Step(kFrame);
    }
    // Waits at most 600 frames, ten simulated seconds, for the scene to be active with no load
    // running, and as long again for the loading screen. Running out of frames raises no failure
    // here, so callers check the season or the scene afterwards.
    void WaitForScene(const std::string& name) {
        for (int i = 0; i < 600 && (scene() != name || world.scenes().loading()); ++i) world.Step(kFrame);
        // The loading screen waits for the player's tap before the game runs.
        if (WindowLoading* loading = Managers::Of(world).windowManager->loading()) {
            for (int i = 0; i < 600 && loading->IsShown() && !loading->InResumeState(); ++i) world.Step(kFrame);
            // Stands in for the player's tap, which is accepted only in the resume state.
            if (loading->InResumeState()) loading->BackClose();
        }
        // As the HUD does when it opens on the new scene.
        Managers::Of(world).soundManager->MainSound(true);
        StepSeconds(1);
    }
    // The real clock runs with the game paused, so the squirrel neither starves nor tires.
    void RunClockUntilFull() {
        // Only scaled time stops. Each step adds 30 real seconds, so a 30 minute summer needs
        // about 60 steps and a 20 minute winter about 40. The limit of 200 steps, or 100 minutes,
        // keeps a stuck clock from hanging the test.
        world.time().SetTimeScale(0);
        for (int i = 0; i < 200 && !seasons().CheckSeason(); ++i) world.Step(30);
        world.time().SetTimeScale(1);
        world.Step(kFrame);
    }
    // Sets the sleep up directly, without keys or a nest. Enter comes first because only a
    // squirrel that wakes inside a home changes the season. The six seconds let the block screen
    // run its course. A failed assertion leaves only this helper, and the calling test goes on.
    void SleepInAHome() {
        House* home = world.FindFirstOfType<House>();
        ASSERT_NE(home, nullptr);
        home->Enter();
        player().sleeping = true;
        WindowGame::Current(world)->BlockScreen(PlayerManager::ActionPauseType::SLEEP, false);
        StepSeconds(6);
    }
    // Sends the application a pause and a resume so that the managers' file holds the present
    // state before it is read. The outcome is checked with EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    SaveManagerSaveDataClass SavedManagers() {
        world.application().NotifyPause(true);
        world.application().NotifyPause(false);
        ManagersLoadResult result = ManagersSaveFile().Load(folder);
        EXPECT_EQ(result.outcome, ManagersLoadOutcome::Loaded);
        return result.record;
    }
    // Reads the player's files as they stand, without a pause first, so it shows what the latest
    // save wrote.
    PlayerLoadResult SavedPlayer() { return PlayerSaveFiles().Load(folder, true); }

    // The order of these members matters, since they are initialised from top to bottom: folder
    // needs dir, the world needs both folder and content, and the reference needs the pointer.
    test::TempDir dir;
    std::string folder = dir.path() + "/files";
    YearContent content;
    std::unique_ptr<engine::World> worldPtr;
    engine::World& world;
};

// The year on the small test forest, with the state set directly: sleep, digging and the
// squirrel's position are all forced, which leaves the season change, the saves and the ice acorn
// as the things under test.
TEST(SeasonYearTest, SummerAtLevelTwentySleepIntoWinterDigAnIceAcornAndWakeIntoSummer) {
    Year y;
    ASSERT_EQ(y.scene(), "Menu");
    y.seasons().LoadSeasonScene(false);  // the menu's play
    y.WaitForScene("Main");
    ASSERT_TRUE(y.player().playerScript);
    y.player().level = 20;

    const double start = y.world.time().realTime();
    y.RunClockUntilFull();
    ASSERT_TRUE(y.seasons().CheckSeason());
    // The clock is advanced in steps of 30 seconds, so it may be noticed as full up to one step
    // late; 31 allows for that.
    EXPECT_NEAR(y.world.time().realTime() - start, 30 * 60, 31) << "30 real minutes at level 20";
    EXPECT_EQ(y.scene(), "Main") << "a full clock alone changes nothing";

    y.SleepInAHome();
    y.WaitForScene("Winter");
    EXPECT_EQ(y.seasons().curSeason, Season::WINTER);
    // Advice 2 was shown on the way into winter; the queue then moves on.
    EXPECT_EQ(y.world.application().prefs().GetInt("curAdvice"), 3);
    ASSERT_TRUE(Managers::Of(y.world).soundManager->audioSource);
    EXPECT_EQ(Managers::Of(y.world).soundManager->audioSource->clip, Managers::Of(y.world).soundManager->seasonClips[1])
        << "the winter loop plays";
    // Read before any pause is sent, so level 20 must have been saved on the way from summer to
    // winter.
    const PlayerLoadResult afterSummer = y.SavedPlayer();
    EXPECT_EQ(afterSummer.outcome, PlayerLoadOutcome::Loaded);
    ASSERT_TRUE(afterSummer.record);
    EXPECT_EQ(afterSummer.record->level, 20);
    {
        const SaveManagerSaveDataClass saved = y.SavedManagers();
        ASSERT_TRUE(saved.seasonManagerData);
        EXPECT_EQ(saved.seasonManagerData->curSeason, Season::WINTER);
        EXPECT_EQ(saved.seasonManagerData->curSeason_Cooldown_Mins, 0);
    }

    // Winter: the acorn lies under its heap, glowing but out of reach until dug.
    auto* corn = y.world.FindFirstOfType<IceCornScript>();
    auto* heap = y.world.FindFirstOfType<SnowHeapScript>();
    ASSERT_NE(corn, nullptr);
    ASSERT_NE(heap, nullptr);
    // The scene gives them only a common parent, so this shows that the heap found the acorn lying
    // under it.
    EXPECT_EQ(heap->buriedItem.get(), &corn->sceneObject());
    EXPECT_FALSE(corn->collectable());
    ASSERT_NE(y.world.FindFirstOfType<SnowflakesScript>(), nullptr);
    y.player().playerScript->transform().SetPosition(corn->transform().position());
    // The squirrel woke inside its home. Clearing the flag makes sure that the acorn stays
    // unpicked because it is buried and not because the squirrel is indoors.
    y.player().insideHouse = false;
    y.StepSeconds(0.5);
    EXPECT_FALSE(corn->isPicked);
    // The heap is destroyed when the digging ends. This reference then turns empty, while the
    // plain pointer would dangle and must not be used again.
    engine::Ref<SnowHeapScript> heapRef = heap;
    heap->Deactivate();
    y.StepSeconds(y.player().diggingSpeed + 0.5);
    EXPECT_FALSE(heapRef);
    ASSERT_TRUE(corn->collectable());
    // The squirrel was already standing on the acorn when it was uncovered. Moving three units off
    // and back makes it arrive anew, now that the acorn can be collected.
    y.player().playerScript->transform().SetPosition(corn->transform().position() + engine::Vector3(0, 0, 3));
    y.StepSeconds(0.3);
    y.player().playerScript->transform().SetPosition(corn->transform().position());
    y.StepSeconds(0.5);
    EXPECT_TRUE(corn->isPicked);
    EXPECT_EQ(Managers::Of(y.world).itemManager->curIceCorns, 1);
    {
        const SaveManagerSaveDataClass saved = y.SavedManagers();
        ASSERT_TRUE(saved.itemManagerData);
        ASSERT_TRUE(saved.itemManagerData->isIceCornPicked);
        // This forest has a single ice acorn, so the saved list has exactly one entry.
        EXPECT_EQ(*saved.itemManagerData->isIceCornPicked, std::vector<bool>{true});
    }

    // Twenty real minutes of winter at level 20, a sleep at home, and summer again.
    y.RunClockUntilFull();
    y.SleepInAHome();
    y.WaitForScene("Main");
    EXPECT_EQ(y.seasons().curSeason, Season::SUMMER);
    EXPECT_EQ(Managers::Of(y.world).soundManager->audioSource->clip,
              Managers::Of(y.world).soundManager->seasonClips[0]);
    // Back in summer the saved pair must be swapped again, with winter next, so that the year can
    // go round once more.
    const SaveManagerSaveDataClass saved = y.SavedManagers();
    ASSERT_TRUE(saved.seasonManagerData);
    EXPECT_EQ(saved.seasonManagerData->curSeason, Season::SUMMER);
    EXPECT_EQ(saved.seasonManagerData->nextSeason, Season::WINTER);
    EXPECT_EQ(y.SavedPlayer().outcome, PlayerLoadOutcome::Loaded);
}

// The generated forests, worked through the player's keys: the squirrel is set down before a
// hollow or a heap, and runs, enters, sleeps, digs and picks as a player does.
class KeyedYear : public Year {
public:
    // The base class still builds its own YearContent, but the world is given the game's real
    // content folder and so loads the generated forests.
    KeyedYear() : Year(test::GameContentDir()), keys(world) {}
    void SleepInFirstHome() {
        // The same home is used for both sleeps, and a failure here ends only this helper.
        ASSERT_TRUE(keys.EnterHome(*player().houses.front())) << "the squirrel never got in";
        ASSERT_TRUE(keys.SleepInNest()) << "inside a hollow the nest offers sleep";
    }

    // Built after the base class has made the world and destroyed before the base destructor
    // releases it, so the world it works on is there throughout.
    test::ForestPlayer keys;
};

// The same year on the real forests, this time from the menu's play button through to keys for
// entering, sleeping, digging and running. Only the level, the hunger, the clock and the
// squirrel's starting places are set by hand.
TEST(SeasonYearTest, GeneratedForestsSummerSleptIntoWinterHeapDugAcornPickedAndSummerAgain) {
    KeyedYear y;
    ASSERT_EQ(y.scene(), "Menu");
    // The play button can be pressed only once the menu is shown, which is given up to 120 frames,
    // or two seconds.
    for (int i = 0; i < 120 && !Managers::Of(y.world).windowManager->menu()->IsShown(); ++i) y.world.Step(Year::kFrame);
    ASSERT_TRUE(engine::ui::Press(y.world, "PlayButton"));
    y.WaitForScene("Main");
    ASSERT_TRUE(y.player().playerScript);
    ASSERT_GE(y.player().houses.size(), 8u);
    y.player().level = 20;
    y.RunClockUntilFull();
    ASSERT_TRUE(y.seasons().CheckSeason());

    y.SleepInFirstHome();
    y.WaitForScene("Winter");
    EXPECT_EQ(y.seasons().curSeason, Season::WINTER);
    {
        const PlayerLoadResult saved = y.SavedPlayer();
        ASSERT_TRUE(saved.record);
        EXPECT_EQ(saved.record->level, 20);
        const SaveManagerSaveDataClass managers = y.SavedManagers();
        ASSERT_TRUE(managers.seasonManagerData);
        EXPECT_EQ(managers.seasonManagerData->curSeason, Season::WINTER);
    }

    // The buried ice acorn nearest the start: at its heap the context control digs.
    std::vector<IceCornScript*> corns = y.world.FindAllOfType<IceCornScript>();
    ASSERT_EQ(corns.size(), 20u);
    SnowHeapScript* heap = nullptr;
    IceCornScript* corn = nullptr;
    // Pairs each heap with the ice acorn it buries, skipping pairs that do not match, and keeps
    // the pair nearest the world's origin. A heap at (3, 0, 4) is 5 away and so wins over one at
    // (6, 0, 8), which is 10 away. On a tie the one found first stays.
    for (SnowHeapScript* h : y.world.FindAllOfType<SnowHeapScript>()) {
        for (IceCornScript* c : corns) {
            if (h->buriedItem.get() != &c->sceneObject()) continue;
            if (!heap || glm::length(h->transform().position()) < glm::length(heap->transform().position())) {
                heap = h;
                corn = c;
            }
        }
    }
    ASSERT_NE(heap, nullptr) << "some ice acorns lie under heaps";
    EXPECT_FALSE(corn->collectable());
    const Vector3 at = heap->transform().position();
    // The squirrel woke in its home, so it has to come out before it can be set down by the heap.
    ASSERT_TRUE(y.keys.LeaveHome());
    // Starts the outing with hunger at its best value, so that it cannot get in the way of the run
    // and the dig.
    y.player().curHungry = y.player().maxHungry;
    // Set down three units to the side and facing the heap, so the squirrel has to run into it
    // before digging is offered.
    y.keys.PlaceFacing(at.x + 3, at.z, at);
    ASSERT_TRUE(y.keys.RunToOffer(heap->sceneObject(), SpecialButtonState::SNOW_HEAP))
        << "running into the heap offers digging";
    engine::Ref<SnowHeapScript> heapRef = heap;
    y.keys.Key("Special");
    // Digging takes diggingSpeed seconds; the extra half second leaves room for the heap to be
    // removed.
    y.StepSeconds(y.player().diggingSpeed + 0.5);
    EXPECT_FALSE(heapRef) << "the heap is dug away";
    ASSERT_TRUE(corn->collectable());
    const Vector3 cornAt = corn->transform().position();
    // Starting two units away makes the pick come from running over the acorn and not from being
    // placed on it.
    y.keys.PlaceFacing(cornAt.x + 2, cornAt.z, cornAt);
    EXPECT_TRUE(y.keys.RunUntil(2, [&] { return corn->isPicked; })) << "running over the uncovered acorn picks it";
    EXPECT_EQ(Managers::Of(y.world).itemManager->curIceCorns, 1);
    {
        const SaveManagerSaveDataClass managers = y.SavedManagers();
        ASSERT_TRUE(managers.itemManagerData);
        ASSERT_TRUE(managers.itemManagerData->isIceCornPicked);
        // Which of the 20 entries belongs to this acorn is not known here, so the test counts the
        // picked ones: exactly one.
        EXPECT_EQ(std::count(managers.itemManagerData->isIceCornPicked->begin(),
                             managers.itemManagerData->isIceCornPicked->end(), true),
                  1);
    }

    y.RunClockUntilFull();
    y.SleepInFirstHome();
    y.WaitForScene("Main");
    // The scene was replaced twice since the first sleep, so being indoors here has to come from
    // state carried over into the new forest.
    EXPECT_TRUE(y.player().insideHouse) << "the squirrel wakes in the home it slept in";
    EXPECT_EQ(y.seasons().curSeason, Season::SUMMER);
    const SaveManagerSaveDataClass managers = y.SavedManagers();
    ASSERT_TRUE(managers.seasonManagerData);
    EXPECT_EQ(managers.seasonManagerData->curSeason, Season::SUMMER);
    // SavedManagers has just sent a pause, and this read follows it; the level must have lasted
    // through both season changes.
    const PlayerLoadResult saved = y.SavedPlayer();
    ASSERT_TRUE(saved.record);
    EXPECT_EQ(saved.record->level, 20);
}

}  // namespace
