// The autoplayer plays the real game from start-up, headless, as the only input source.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/ui/Text.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/House.h"
#include "tests/autoplay/AutoplayRun.h"

namespace autoplay_test {
namespace {

// What a person sees of the run, sampled every frame.
struct Watch {
    bool enteredHome = false;
    int foodStored = 0;  // all food ever stored, as the leaderboard counts it
    bool nest = false;
    int questsCompleted = 0;
    bool rewardShown = false;

    void Look() {
        PlayerManager* player = Managers::playerManager.get();
        if (!player) return;
        enteredHome = enteredHome || (player->insideHouse && player->house);
        foodStored = player->totalCornForGame;
        if (House* home = player->house.get()) nest = nest || home->haveNest;
        WindowGame* hud = Managers::windowManager ? Managers::windowManager->game() : nullptr;
        const engine::Text* reward = hud ? hud->questReward.get() : nullptr;
        const bool shown = reward && reward->sceneObject().activeInTree() && !reward->text.empty();
        if (shown && !rewardShown) ++questsCompleted;
        rewardShown = shown;
    }
};

TEST(AutoplayerPlays, FromStartUpItFindsAHomeStoresFoodBuildsANestAndCompletesAQuest) {
    AutoplayRun run;
    Watch watch;
    const bool done = run.RunUntil(30, [&] {
        watch.Look();
        return watch.enteredHome && watch.foodStored > 0 && watch.nest && watch.questsCompleted >= 1;
    });
    EXPECT_TRUE(done) << "after " << run.minutes() << " min, doing \"" << run.autoplayer().Activity() << "\"";
    EXPECT_TRUE(watch.enteredHome);
    EXPECT_GT(watch.foodStored, 0);
    EXPECT_TRUE(watch.nest);
    EXPECT_GE(watch.questsCompleted, 1);
    // It got there by playing: the title menu and the loading screen were passed by keys.
    ASSERT_NE(Managers::windowManager.get(), nullptr);
    EXPECT_TRUE(Managers::windowManager->InGameScene());
}

TEST(AutoplayerPlays, DISABLED_Probe) {
    AutoplayRun run;
    run.RunUntil(
        20, [] { return false; },
        [&] {
            PlayerManager* p = run.player();
            if (!p || !p->playerScript) return;
            const auto pos = p->playerScript->transform().position();
            House* h = p->house.get();
            std::printf("%6.2f %-22s pos %.1f %.1f %.1f hun %d sl %d hp %d lvl %d in %d food %d nest %d/%d %d\n",
                        run.minutes(), run.autoplayer().Activity().c_str(), pos.x, pos.y, pos.z, p->curHungry,
                        p->curSleep, p->curHealth, p->level, p->insideHouse, h ? h->curFood : -1,
                        h ? h->curNest : -1, h ? h->completeNest : -1, h ? h->haveNest : -1);
        });
}

}  // namespace
}  // namespace autoplay_test
