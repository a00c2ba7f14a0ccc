// The autoplayer plays the real game from start-up, headless, as the only input source.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Text.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerScript.h"
#include "game/family/ChildManager.h"
#include "engine/scene/SceneLoader.h"
#include "game/player/House.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"
#include "tests/autoplay/AutoplayRun.h"

namespace autoplay_test {
namespace {

// What a person sees of the run, sampled every frame.
struct Watch {
    // Latched: once a frame has seen the player in a house this stays true, so the test may ask
    // for it long after the squirrel has gone out again.
    bool enteredHome = false;
    int foodStored = 0;  // all food ever stored, as the leaderboard counts it
    // Latched like enteredHome: a nest lost later still counts as built.
    bool nest = false;
    int questsCompleted = 0;
    // Whether the previous look found the reward on screen; Look compares with it to count a
    // reward once.
    bool rewardShown = false;

    // Needs calling every frame, since it finds a completed quest by the moment its reward text
    // appears. A reward that shows and hides between two looks is missed, and two rewards with no
    // hidden frame between them count as one.
    void Look(engine::World& world) {
        PlayerManager* player = Managers::Of(world).playerManager.get();
        // With no player manager there is nothing to read, and all fields keep their last values,
        // rewardShown among them.
        if (!player) return;
        enteredHome = enteredHome || (player->insideHouse && player->house);
        foodStored = player->totalCornForGame;
        if (House* home = player->house.get()) nest = nest || home->haveNest;
        WindowGame* hud = Managers::Of(world).windowManager ? Managers::Of(world).windowManager->game() : nullptr;
        const engine::Text* reward = hud ? hud->questReward.get() : nullptr;
        // A missing HUD or reward text counts as not shown, so the null checks must come before
        // the text is read.
        const bool shown = reward && reward->sceneObject().activeInTree() && !reward->text.empty();
        // Counts only the change from hidden to shown: a reward visible for 100 frames in a row
        // adds one, and the next adds one only after a frame without it.
        if (shown && !rewardShown) ++questsCompleted;
        rewardShown = shown;
    }
};

TEST(AutoplayerPlays, FromStartUpItFindsAHomeStoresFoodBuildsANestAndCompletesAQuest) {
    AutoplayRun run;
    Watch watch;
    // The limit is 30 game minutes. The condition also feeds the watch, so each check looks at the
    // world first and judges what it has just seen.
    const bool done = run.RunUntil(30, [&] {
        watch.Look(run.world());
        return watch.enteredHome && watch.foodStored > 0 && watch.nest && watch.questsCompleted >= 1;
    });
    // The expectations after this one repeat the parts of the stop condition, so that a timeout
    // names the milestone that was missed as well as what the autoplayer was doing.
    EXPECT_TRUE(done) << "after " << run.minutes() << " min, doing \"" << run.autoplayer()->Activity() << "\"";
    EXPECT_TRUE(watch.enteredHome);
    EXPECT_GT(watch.foodStored, 0);
    EXPECT_TRUE(watch.nest);
    EXPECT_GE(watch.questsCompleted, 1);
    // It got there by playing: the title menu and the loading screen were passed by keys.
    ASSERT_NE(Managers::Of(run.world()).windowManager.get(), nullptr);
    EXPECT_TRUE(Managers::Of(run.world()).windowManager->InGameScene());
}

// Mid-game in winter: with a home found in summer, the season clock is run out and the
// winter scene loaded; there the autoplayer passes the loading screen and digs food out of
// the snow.
TEST(AutoplayerPlays, InWinterItDigsASnowHeap) {
    AutoplayRun run;
    // Waits for a home that the squirrel has already left, so the season change below starts from
    // outdoors with a house to its name.
    ASSERT_TRUE(run.RunUntil(5, [&run] {
        const PlayerManager* p = Managers::Of(run.world()).playerManager.get();
        return p && p->house && !p->insideHouse;
    }));
    // Held by reference across the scene load below, so the test relies on this manager outliving
    // the change of scene.
    SeasonManager& seasons = *Managers::Of(run.world()).seasonManager;
    // Setting the clock to the full length of the season spares the test playing the rest of
    // summer.
    seasons.curSeason_Cooldown_Mins = seasons.CurrentSeasonLength();
    seasons.LoadSeasonScene(true);
    // Both conditions are needed: the loader is also idle before a load begins, and the level name
    // alone does not tell that loading has ended.
    ASSERT_TRUE(run.RunUntil(1, [&] {
        return Managers::Of(run.world()).windowManager->levelName == seasons.seasonScenes[1] &&
               !run.world().scenes().loading();
    }));
    ASSERT_EQ(seasons.curSeason, SeasonManager::Season::WINTER);
    // The count is taken in winter just before the wait, so anything dug earlier cannot satisfy
    // the check for a rise.
    const int dugBefore = Managers::Of(run.world()).itemManager->curDigged;
    EXPECT_TRUE(run.RunUntil(10, [&] { return Managers::Of(run.world()).itemManager->curDigged > dugBefore; }))
        << "doing \"" << run.autoplayer()->Activity() << "\" after " << run.minutes() << " min";
    EXPECT_TRUE(Managers::Of(run.world()).windowManager->game()->IsShowing())
        << "the loading screen was left by its key";
}

// The first year from a fresh data folder (a few seconds of real time); it prints when each
// milestone was reached.
TEST(AutoplayerPlays, FirstYearWithinThreeHours) {
    AutoplayRun run;
    Watch watch;
    // A goal and when it was first met. A negative minute means not yet met, and once the minute
    // is set the condition is not asked again, so a goal lost later keeps its time.
    struct Milestone {
        const char* name;
        std::function<bool()> reached;
        double minute = -1;
        double seconds = -1;
    };
    // Remembers winter after it has passed. Without it "summer again" would be met by a summer
    // that comes before any winter.
    bool sawWinter = false;
    // The conditions capture the watch and sawWinter by reference, so they read whatever the
    // latest frame wrote there; both must be declared before this list and outlive it.
    std::vector<Milestone> milestones = {
        {"home", [&] { return watch.enteredHome; }},
        {"food stored", [&] { return watch.foodStored > 0; }},
        {"nest", [&] { return watch.nest; }},
        {"quest", [&] { return watch.questsCompleted > 0; }},
        {"mate",
         [&run] {
             return Managers::Of(run.world()).playerManager && Managers::Of(run.world()).playerManager->haveWife;
         }},
        {"child",
         [&run] {
             return Managers::Of(run.world()).childManager && Managers::Of(run.world()).childManager->childStage > 0;
         }},
        {"winter", [&] { return sawWinter; }},
        {"summer again",
         [&] {
             return sawWinter && Managers::Of(run.world()).seasonManager &&
                    Managers::Of(run.world()).seasonManager->curSeason == SeasonManager::Season::SUMMER;
         }},
    };
    const auto start = std::chrono::steady_clock::now();
    // The stop condition, run once per check. The watch and sawWinter are brought up to date
    // before the milestones are asked, or each would be stamped a check late.
    auto all = [&] {
        watch.Look(run.world());
        if (Managers::Of(run.world()).seasonManager &&
            Managers::Of(run.world()).seasonManager->curSeason == SeasonManager::Season::WINTER)
            sawWinter = true;
        bool every = true;
        // Goes through the whole list even when one is still open, so that several goals met in
        // the same frame, in whatever order, each get their time.
        for (Milestone& m : milestones) {
            if (m.minute < 0 && m.reached()) {
                m.minute = run.minutes();
                m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            every = every && m.minute >= 0;
        }
        return every;
    };
    // Holds tens of minutes in spite of its name; -1 lets the first call print.
    int lastMinute = -1;
    // The result of RunUntil is not used: a milestone missed in the 180 minutes fails by name in
    // the loop below.
    run.RunUntil(180, all, [&] {
        // Prints one progress line per ten game minutes: at 47.3 the cast gives 47 and the
        // division 4, which differs from the stored 3 once and then matches until minute 50.
        if (static_cast<int>(run.minutes()) / 10 == lastMinute) return;
        lastMinute = static_cast<int>(run.minutes()) / 10;
        const PlayerManager* p = run.player();
        const SeasonManager& seasons = *Managers::Of(run.world()).seasonManager;
        const House* home = p ? p->house.get() : nullptr;
        std::printf("%6.1f min  level %d  season clock %.1f/%.0f  nest %d%%  child stage %d  %s\n", run.minutes(),
                    p ? p->level : 0, seasons.curSeason_Cooldown_Mins, seasons.CurrentSeasonLength(),
                    home && home->haveNest ? home->nestDurability : 0,
                    Managers::Of(run.world()).childManager ? Managers::Of(run.world()).childManager->childStage : 0,
                    run.autoplayer()->Activity().c_str());
    });
    // An unreached milestone ends its line here with "not reached"; for a reached one the second
    // printf completes the line. Each is expected separately, so one failure does not hide the
    // others.
    for (const Milestone& m : milestones) {
        std::printf("%-14s %s", m.name, m.minute < 0 ? "not reached\n" : "");
        if (m.minute >= 0) std::printf("at %.1f game minutes, %.1f s real\n", m.minute, m.seconds);
        EXPECT_GE(m.minute, 0) << m.name;
    }
    std::printf("quests completed %d, food stored %d, %.1f game minutes\n", watch.questsCompleted, watch.foodStored,
                run.minutes());
}

}  // namespace
}  // namespace autoplay_test
