/*
 * Drives the achievement rules from game events to saved progress. A test raises events through
 * the static Achievements calls, and the results are read back from LocalGamesService, which holds
 * steps, unlocks and best scores and keeps them in a file. The fixture puts service, client and
 * tracker on one object, and SignIn has to run before events are expected to count. The later
 * tests turn to the service itself: when it writes, what it does with a leftover or unreadable
 * file, and how it reports unlocks and opens its screens.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Debug.h"
#include "engine/io/AsideName.h"
#include "engine/io/DurableFiles.h"
#include "engine/scene/FieldVisitor.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/creatures/AIid.h"
#include "game/core/IWindow.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowStore.h"
#include "game/player/PlayerManager.h"
#include "game/services/Achievements.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPScript.h"
#include "game/services/LocalGamesService.h"
#include "game/player/House.h"
#include "game/world/ItemManager.h"
#include "tests/support/GameWorld.h"
#include "game/services/AchievementNews.h"
#include "tests/support/TestWorld.h"

namespace {

// The ids are string views, which do not turn into std::string implicitly, so each one is copied
// here where a definition, a lookup or an event argument needs an owning string.
std::string Id(std::string_view id) { return std::string(id); }

// Every achievement of the game, with the incremental totals.
std::vector<AchievementDefinition> AllDefinitions() {
    std::vector<AchievementDefinition> defs;
    // The number is the step total at which the achievement unlocks. The first three advance
    // together on each defeated enemy, so after 5 enemies the squaddie is complete while the
    // soldier stands at 5 of 20.
    const std::pair<std::string_view, int> incremental[] = {
        {GPGSIds::achievement_squaddie, 5},  {GPGSIds::achievement_soldier, 20},  {GPGSIds::achievement_veteran, 50},
        {GPGSIds::achievement_gatherer, 10}, {GPGSIds::achievement_gourmet, 100}, {GPGSIds::achievement_guttler, 300}};
    for (auto [id, steps] : incremental) defs.push_back({Id(id), steps, {}, {}});
    // A total of 1 makes these plain unlocks: the first increment completes them.
    for (std::string_view id :
         {GPGSIds::achievement_newbie, GPGSIds::achievement_experienced, GPGSIds::achievement_oldtimer,
          GPGSIds::achievement_ace, GPGSIds::achievement_glider, GPGSIds::achievement_family,
          GPGSIds::achievement_cyborg, GPGSIds::achievement_gold_rush, GPGSIds::achievement_ice_rush,
          GPGSIds::achievement_snowthrower, GPGSIds::achievement_home_sweet_home,
          GPGSIds::achievement_homes_sweet_homes, GPGSIds::achievement_raise_a_child,
          GPGSIds::achievement_siberian_squirrel, GPGSIds::achievement_explorer,
          GPGSIds::achievement_lord_of_the_forest})
        defs.push_back({Id(id), 1, {}, {}});
    // Each region is an achievement of its own, apart from the explorer, which needs them all.
    for (std::string_view id : GPGSIds::regions) defs.push_back({Id(id), 1, {}, {}});
    return defs;
}

// Builds a bare game world with just the windows and the services the achievements touch. SetUp
// finishes the wiring but does not sign in, so that a test can first change a preference, plant a
// save file or hook a listener.
struct AchievementsTest : ::testing::Test {
    // Static because it runs in the initialiser of game, before the members declared after it
    // exist.
    static test::GameWorldOptions Options() {
        test::GameWorldOptions options;
        options.level.clear();
        options.seasons = false;
        options.children = false;
        options.questBoard = false;
        options.sound = false;
        options.squirrel = false;
        return options;
    }

    // The HUD and the shop window are made by hand and hung on the window manager. Tests read
    // awarded skins from the store's skinsState, and the HUD's object is kept so that a test can
    // deactivate it.
    void SetUp() override {
        player = game.player;
        windows = game.windows;
        items = game.items;
        hud = &w->CreateObject("WindowGame");
        windows->windowGame = &hud->Attach<TestHud>();
        auto& storeObject = w->CreateObject("WindowStore");
        store = &storeObject.Attach<WindowStore>();
        windows->windowStore = store;
        MakeClient();
    }
    // An empty component that gives windowGame something to point at; what matters to the tests is
    // whether its object is active.
    struct TestHud : engine::Component {};

    // The definitions and board ids are filled in before the client and the tracker join the
    // object and before any sign-in, so nothing can load against an empty list. The last line lets
    // the player reach the client.
    void MakeClient() {
        auto& object = w->CreateObject("GPScript");
        service = &object.Attach<LocalGamesService>();
        service->achievements = AllDefinitions();
        service->leaderboards = {Id(GPGSIds::leaderboard_points), Id(GPGSIds::leaderboard_xp)};
        client = &object.Attach<GPScript>();
        tracker = &object.Attach<Achievements>();
        player->gpScript = client;
    }

    // The checks follow Authenticate with no frame in between, so signing in and loading the
    // achievements must both finish inside that call. The fatal assertions need a void function,
    // and a failure leaves this helper, not the test that called it.
    void SignIn() {
        client->Authenticate();
        ASSERT_TRUE(client->authenticated);
        ASSERT_TRUE(tracker->achievesLoaded);
    }

    // Houses are appended, so the order of the calls is the list order that the home achievements
    // depend on. The returned reference lets a test mark the house visited later.
    House& AddHouse(bool visited) {
        auto& house = w->CreateObject("House").Attach<House>();
        house.playerVisited = visited;
        player->houses.emplace_back(&house);
        return house;
    }

    // Must stay above w, which binds to its world: members are initialised in declaration order.
    test::GameWorld game{Options()};
    test::TestWorld& w = game.world;
    // These point into the world that game owns. They are null until SetUp has run, and the
    // fixture deletes none of them.
    PlayerManager* player = nullptr;
    WindowManager* windows = nullptr;
    ItemManager* items = nullptr;
    engine::SceneObject* hud = nullptr;
    WindowStore* store = nullptr;
    LocalGamesService* service = nullptr;
    GPScript* client = nullptr;
    Achievements* tracker = nullptr;
};

TEST_F(AchievementsTest, AWolfKilledSignedInAwardsTheCyborgAndAdvancesTheFightingOnes) {
    SignIn();
    // One event does three things: it awards the skin, unlocks the cyborg and adds one step to
    // each of the three fighting counters.
    Achievements::EventAction(w.world(), AchievementsEvent::ENEMY_DEFEAT, AIid::WOLF);
    EXPECT_TRUE(store->skinsState["skin_terminator"]);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_cyborg)));
    for (auto id : {GPGSIds::achievement_squaddie, GPGSIds::achievement_soldier, GPGSIds::achievement_veteran})
        EXPECT_EQ(service->StepsOf(Id(id)), 1) << id;
    // The fighting counters take other enemies too: one wolf and one mouse make 2.
    Achievements::EventAction(w.world(), AchievementsEvent::ENEMY_DEFEAT, AIid::MOUSE);
    EXPECT_EQ(service->StepsOf(Id(GPGSIds::achievement_squaddie)), 2);
}

TEST_F(AchievementsTest, SignedOutNothingIsGranted) {
    // A stored 0 makes the sign-in end without success, so authEnd becomes true while
    // authenticated stays false.
    w->application().prefs().SetInt(LocalGamesService::kSignInPreference, 0);
    client->Authenticate();
    EXPECT_TRUE(client->authEnd);
    EXPECT_FALSE(client->authenticated);
    Achievements::EventAction(w.world(), AchievementsEvent::ENEMY_DEFEAT, AIid::WOLF);
    // Uses contains because operator[] would insert the key it asks about. The point is that no
    // entry was ever written, not that one holds false.
    EXPECT_FALSE(store->skinsState.contains("skin_terminator"));
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_cyborg)));
    EXPECT_EQ(service->StepsOf(Id(GPGSIds::achievement_squaddie)), 0);
}

// The glide count is a single-precision sum of 0.2 steps: under 18 after 90 of them, so the
// achievement needs the 91st, which begins 18 s after the glide started.
TEST_F(AchievementsTest, TheGliderNeedsAGlideStillGoingEighteenSecondsIn) {
    float sum = 0;
    for (int i = 0; i < 90; ++i) sum += 0.2f;
    ASSERT_LT(sum, 18.0f);
    SignIn();
    struct Glide {
        double seconds;
        bool unlocks;
    };
    // The short glide has to come first: an unlock is permanent, so after the 18.1 s glide the
    // false case could no longer be checked. Both glides start and end at the same point, which
    // keeps distance out of it.
    for (Glide g : {Glide{17.9, false}, Glide{18.1, true}}) {
        Achievements::EventAction(w.world(), AchievementsEvent::FLY_START, engine::Vector3(0));
        w.StepSeconds(g.seconds);
        Achievements::EventAction(w.world(), AchievementsEvent::FLY_END, engine::Vector3(0));
        // The extra frames after landing would let a count that had not stopped at FLY_END reach
        // the limit and show up in the next check.
        w.Step(30);
        EXPECT_EQ(service->IsUnlocked(Id(GPGSIds::achievement_glider)), g.unlocks) << g.seconds;
    }
}

TEST_F(AchievementsTest, HidingTheHudEndsTheGlideCount) {
    SignIn();
    Achievements::EventAction(w.world(), AchievementsEvent::FLY_START, engine::Vector3(0));
    w.StepSeconds(5);
    // Hidden after 5 s, then 20 s more: a count that went on would stand near 25 s, well past the
    // 18 s that unlock the glider.
    hud->Activate(false);
    w.StepSeconds(20);
    // Either outcome is accepted, a count that was switched off or one frozen at about 5 s; 6
    // leaves room for rounding.
    EXPECT_FALSE(tracker->flyTimeStarted && tracker->secondsFly > 6);
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_glider)));
}

TEST_F(AchievementsTest, AGlideLongEnoughUnlocksTheAce) {
    SignIn();
    Achievements::EventAction(w.world(), AchievementsEvent::FLY_START, engine::Vector3(0, 10, 0));
    // 4.9 units on the level is just too short.
    Achievements::EventAction(w.world(), AchievementsEvent::FLY_END, engine::Vector3(4.9f, 10, 0));
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_ace)));
    Achievements::EventAction(w.world(), AchievementsEvent::FLY_START, engine::Vector3(0, 10, 0));
    // 3 across and 4 down is a straight line of 5, which is enough. The horizontal part alone is
    // shorter than the 4.9 that failed, so the drop must count towards the distance.
    Achievements::EventAction(w.world(), AchievementsEvent::FLY_END, engine::Vector3(3, 6, 0));
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_ace)));
}

TEST_F(AchievementsTest, HomesCountOnlyInListOrder) {
    SignIn();
    AddHouse(false);
    AddHouse(false);
    House& third = AddHouse(false);
    // Only the last house in the list has been visited, and the run of visited houses is counted
    // from the front, so it is still zero long.
    third.playerVisited = true;
    Achievements::EventAction(w.world(), AchievementsEvent::HOUSE_VISITED);
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_home_sweet_home)));
    player->houses[0]->playerVisited = true;
    Achievements::EventAction(w.world(), AchievementsEvent::HOUSE_VISITED);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_home_sweet_home)));
    // Houses 0 and 2 are now visited, but the gap at 1 stops the run after one house, so two
    // visits are not yet enough for the second achievement.
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_homes_sweet_homes)));
    player->houses[1]->playerVisited = true;
    Achievements::EventAction(w.world(), AchievementsEvent::HOUSE_VISITED);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_homes_sweet_homes)));
}

TEST_F(AchievementsTest, TheTwelfthRegionUnlocksTheExplorerInTheSameCall) {
    SignIn();
    // Leaves out the last region. Writing i + 1 < size() rather than i < size() - 1 avoids the
    // unsigned wrap-around an empty list would cause.
    for (std::size_t i = 0; i + 1 < GPGSIds::regions.size(); ++i)
        Achievements::EventAction(w.world(), AchievementsEvent::REGION_EXPLORED, Id(GPGSIds::regions[i]));
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_explorer)));
    // The last region has to be recorded before the explorer is judged, because no further event
    // follows that could unlock it.
    Achievements::EventAction(w.world(), AchievementsEvent::REGION_EXPLORED, Id(GPGSIds::regions.back()));
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::regions.back())));
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_explorer)));
    EXPECT_TRUE(tracker->IsComplete(GPGSIds::achievement_explorer));  // what AllAchieve sees
}

TEST_F(AchievementsTest, LevelsUnlockOnTheLevelUpFromTheThreshold) {
    SignIn();
    // Read as the level up from 4 to 5, one short of the threshold.
    player->level = 4;
    Achievements::EventAction(w.world(), AchievementsEvent::LEVEL_UP);
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_newbie)));
    player->level = 5;  // the event comes before the level is raised: 5 -> 6
    Achievements::EventAction(w.world(), AchievementsEvent::LEVEL_UP);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_newbie)));
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_experienced)));
}

TEST_F(AchievementsTest, CollectiblesAwardTheirSkinsAtTheirCounts) {
    SignIn();
    // Each count is tried one below its threshold and then on it: 29 and 30 for gold, 19 and 20
    // for digging. The first gold check must use contains, before operator[] creates the entry.
    player->curGoldCorns = 29;
    Achievements::GoldCornsAchieve(w.world());
    EXPECT_FALSE(store->skinsState.contains("skin_gold"));
    player->curGoldCorns = 30;
    Achievements::GoldCornsAchieve(w.world());
    EXPECT_TRUE(store->skinsState["skin_gold"]);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_gold_rush)));
    // The ice goal is taken from the item manager's own maximum, so this keeps holding when the
    // number of ice corns changes.
    items->curIceCorns = items->maxIceCorns;
    Achievements::IceCornAchieve(w.world());
    EXPECT_TRUE(store->skinsState["skin_ice"]);
    items->curDigged = 19;
    Achievements::EventAction(w.world(), AchievementsEvent::DIGGED);
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_snowthrower)));
    items->curDigged = 20;
    Achievements::EventAction(w.world(), AchievementsEvent::DIGGED);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_snowthrower)));
}

TEST_F(AchievementsTest, TheLordOfTheForestNeedsEveryOtherOneAsLastLoaded) {
    SignIn();
    // The percentages are set in the tracker's loaded records with no call to the service, which
    // shows that AllAchieve judges by those records. The lord is left out because it cannot be a
    // condition for itself, and the family to keep one achievement open.
    for (auto& [id, record] : *tracker->achieves)
        if (id != GPGSIds::achievement_lord_of_the_forest && id != GPGSIds::achievement_family)
            record.percentCompleted = 100;
    Achievements::AllAchieve(w.world());
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_lord_of_the_forest)));
    // Completing the last open achievement must also update the tracker's record and check for the
    // lord, all within this one event.
    Achievements::EventAction(w.world(), AchievementsEvent::FAMILY_CREATED);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_lord_of_the_forest)));
}

TEST_F(AchievementsTest, ProgressSurvivesARestartAndTheScoresKeepTheBest) {
    SignIn();
    Achievements::EventAction(w.world(), AchievementsEvent::ENEMY_DEFEAT, AIid::WOLF);
    player->totalCornForGame = 120;
    // Above 4294967295, so a total squeezed into 32 bits on its way to the board or through the
    // file would come back wrong.
    player->totalExp = 5000000000LL;
    client->ShowLeaderboards();
    // A lower score is sent second; the board has to stay at 120.
    player->totalCornForGame = 80;
    client->ShowLeaderboards();
    const std::string path = service->FilePath();
    // A new run: a new service object reads the same file.
    auto& again = w->CreateObject("Again").Attach<LocalGamesService>();
    again.achievements = AllDefinitions();
    again.leaderboards = service->leaderboards;
    // Activate is what reads the file, so the definitions and boards are assigned first.
    again.Activate();
    EXPECT_TRUE(again.IsUnlocked(Id(GPGSIds::achievement_cyborg)));
    EXPECT_EQ(again.StepsOf(Id(GPGSIds::achievement_soldier)), 1);
    EXPECT_EQ(again.BestScore(Id(GPGSIds::leaderboard_points)), 120);
    EXPECT_EQ(again.BestScore(Id(GPGSIds::leaderboard_xp)), 5000000000LL);
    // A finished save leaves no temporary file next to the real one.
    EXPECT_FALSE(engine::DurableFiles::Durable().Exists(path + ".tmp"));
}

TEST_F(AchievementsTest, PlainProgressIsWrittenAtMostOnceASecondAndOnPauseAnUnlockAtOnce) {
    SignIn();
    // Needs 10 steps, and this test adds only 1 + 3 + 2 = 6. Reaching the total would unlock it,
    // and an unlock is written at once, which would hide the delay being tested.
    const std::string gatherer = Id(GPGSIds::achievement_gatherer);
    int reader = 0;
    // Answers from the file, not from the running service: each call attaches a fresh service
    // under a new name, loads what is on disk and returns its steps.
    const auto kept = [&](const std::string& id) {
        auto& again = w->CreateObject("Reader" + std::to_string(reader++)).Attach<LocalGamesService>();
        again.achievements = AllDefinitions();
        again.Activate();
        return again.StepsOf(id);
    };
    service->Increment(gatherer, 1, {});
    EXPECT_EQ(kept(gatherer), 1) << "the first change in a while is written at once";
    for (int i = 0; i < 3; ++i) service->Increment(gatherer, 1, {});
    EXPECT_EQ(kept(gatherer), 1) << "within the second, progress waits in memory";
    w.StepSeconds(1.1);
    EXPECT_EQ(kept(gatherer), 4) << "and is written once the second is over";
    // Follows the last write by less than a second, so memory holds 6 while the file still says 4.
    service->Increment(gatherer, 2, {});
    EXPECT_EQ(kept(gatherer), 4);
    w->application().NotifyPause(true);
    EXPECT_EQ(kept(gatherer), 6) << "the pause notification writes what waits";
    const std::string cyborg = Id(GPGSIds::achievement_cyborg);
    // A single step completes the cyborg, so it is written although the pause saved only a moment
    // ago.
    service->Increment(cyborg, 1, {});
    EXPECT_EQ(kept(cyborg), 1) << "an unlock is written at once";
}

TEST_F(AchievementsTest, ACrashMidSaveLeavesTheOldProgress) {
    SignIn();
    // This unlock reaches the real file at once, so there is good progress to lose before the
    // broken temporary file appears.
    Achievements::EventAction(w.world(), AchievementsEvent::FAMILY_CREATED);
    const std::string path = service->FilePath();
    // A save that died before its rename leaves only the temporary file behind.
    std::ofstream(path + ".tmp") << "hollowtail-games-service 1\na achievement_fa";
    auto& again = w->CreateObject("Again").Attach<LocalGamesService>();
    again.achievements = AllDefinitions();
    again.Activate();
    EXPECT_TRUE(again.IsUnlocked(Id(GPGSIds::achievement_family)));
}

TEST_F(AchievementsTest, ACorruptFileIsSetAsideAndProgressStartsFresh) {
    const std::string path = service->FilePath();
    // Nothing has been saved yet, so the folder may be absent, and an ofstream does not create
    // folders.
    engine::DurableFiles::Durable().CreateDirectories(w->application().dataFolder());
    std::ofstream(path) << "hollowtail-games-service 1\na achievement_family one\n";
    // Capturing starts before SignIn because signing in is what reads the file and logs the move.
    engine::LogCapture log;
    SignIn();
    // Fatal, because the next check indexes the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("moved to " + path + ".unreadable-"), std::string::npos) << log.lines()[0].text;
    EXPECT_FALSE(service->IsUnlocked(Id(GPGSIds::achievement_family)));
    // The bad file was moved, not overwritten, and its old place stays empty until there is new
    // progress to save.
    EXPECT_FALSE(engine::DurableFiles::Durable().Exists(path));
    Achievements::EventAction(w.world(), AchievementsEvent::FAMILY_CREATED);
    EXPECT_TRUE(service->IsUnlocked(Id(GPGSIds::achievement_family)));
    EXPECT_TRUE(engine::DurableFiles::Durable().Exists(path));
}

TEST_F(AchievementsTest, TwoUnreadableFilesInOneSecondAreBothKeptAside) {
    w->clock().SetFixed(1'798'000'000);  // the clock stands still: both land in the same second
    const std::string path = service->FilePath();
    const engine::DurableFiles& files = engine::DurableFiles::Durable();
    files.CreateDirectories(w->application().dataFolder());
    engine::LogCapture log;
    std::ofstream(path) << "first broken file\n";
    // Activated directly: reading the file needs no sign-in.
    service->Activate();
    auto& again = w->CreateObject("Again").Attach<LocalGamesService>();
    std::ofstream(path) << "second broken file\n";
    again.Activate();
    // Gathers contents, not names. Had the second move replaced the first, one text would be
    // missing here.
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(w->application().dataFolder())) {
        if (entry.path().string().starts_with(path + ".unreadable-")) kept.insert(files.ReadText(entry.path(), 100));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"first broken file\n", "second broken file\n"}));
    // With the same path and the same second, only the number tells the two names apart; the
    // second file gets 2.
    const std::string second = engine::AsideName::Of(path, "unreadable", w->clock().Now(), 2);
    EXPECT_EQ(files.ReadText(second, 100), "second broken file\n");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].text.find("moved to " + second), std::string::npos) << log.lines()[1].text;
}

TEST_F(AchievementsTest, UnlocksAreAnnouncedOnce) {
    std::vector<std::string> notices;
    service->onUnlocked = [&](const AchievementDefinition& d) { notices.push_back(d.id); };
    SignIn();
    // Mice, because a wolf would unlock the cyborg too and add a second notice. Five complete the
    // squaddie, and the sixth, past the total, must stay silent; 6 is far from the next fighting
    // goal of 20.
    for (int i = 0; i < 5; ++i) Achievements::EventAction(w.world(), AchievementsEvent::ENEMY_DEFEAT, AIid::MOUSE);
    Achievements::EventAction(w.world(), AchievementsEvent::ENEMY_DEFEAT, AIid::MOUSE);
    EXPECT_EQ(notices, std::vector<std::string>{Id(GPGSIds::achievement_squaddie)});
}

// A window standing in for the service's screens: counts how often it was opened.
struct ScreenProbe : engine::Component, IWindow {
    int opened = 0;
    void Open(IWindow*) override { ++opened; }
    void BackClose() override {}
};

TEST_F(AchievementsTest, TheScreensOpenTheirWindowsAndAMissingOneIsLoggedNotShown) {
    auto& achievementsScreen = w->CreateObject("AchievementsScreen").Attach<ScreenProbe>();
    auto& boardsScreen = w->CreateObject("BoardsScreen").Attach<ScreenProbe>();
    // The leaderboards screen is left unset on purpose, for the second half of the test.
    service->achievementsScreen = &achievementsScreen;
    service->ShowAchievementsUI();
    EXPECT_EQ(achievementsScreen.opened, 1);
    EXPECT_EQ(boardsScreen.opened, 0);

    // Started only now, so the single line it holds must come from the missing screen.
    engine::LogCapture log;
    service->ShowLeaderboardUI();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("no leaderboards screen"), std::string::npos);
    service->leaderboardsScreen = &boardsScreen;
    service->ShowLeaderboardUI();
    EXPECT_EQ(boardsScreen.opened, 1);
    EXPECT_EQ(achievementsScreen.opened, 1);
}

TEST_F(AchievementsTest, EveryUnlockIsRaisedForTheHudAfterTheHook) {
    std::vector<std::string> order;
    service->onUnlocked = [&](const AchievementDefinition& d) { order.push_back("hook " + d.id); };
    auto raised = [&](const AchievementDefinition& d) { order.push_back("raised " + d.id); };
    // Kept in a named object so that Remove is given the same listener as Add.
    const Callback<void(const AchievementDefinition&)> listener(raised);
    AchievementNews::Of(w.world()).AchievementUnlocked.Add(listener);
    SignIn();
    Achievements::EventAction(w.world(), AchievementsEvent::FAMILY_CREATED);
    // The repeat adds nothing to the list: an achievement already unlocked calls neither the hook
    // nor the listener again.
    Achievements::EventAction(w.world(), AchievementsEvent::FAMILY_CREATED);
    // The news object is reached through the world, which outlives this test body, while the
    // listener writes to a local vector, so it is taken off before that vector goes.
    AchievementNews::Of(w.world()).AchievementUnlocked.Remove(listener);
    EXPECT_EQ(order, (std::vector<std::string>{"hook " + Id(GPGSIds::achievement_family),
                                               "raised " + Id(GPGSIds::achievement_family)}));
}

}  // namespace
