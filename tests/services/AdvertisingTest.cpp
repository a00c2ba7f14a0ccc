/*
 * Checks when a rewarded ad is offered, what watching it pays, and how failed loads are retried.
 * AdsLauncher loads ads from the advertising service on its object, and AdScript decides on the
 * offer and handles the outcome. Two kinds of time are kept apart: the rest between rewards
 * follows the wall clock, moved with AdvanceMinutes, while ad playback and load retries follow
 * stepped frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/AdScript.h"
#include "game/services/AdsLauncher.h"
#include "game/services/LocalAdPlayer.h"
#include "game/player/House.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TestWorld.h"

namespace {

using State = IAdvertisingService::ShowState;

// A service whose answers the test decides.
struct ScriptedAds : engine::Component, IAdvertisingService {
    bool supported = true;
    bool failLoads = false;
    int loads = 0;
    bool IsSupported() const override { return supported; }
    // Completes inside the call, so the first loads need no frame beyond the one that initialises
    // the launcher.
    void Initialize(const std::string&, bool, InitializationListener l) override { l.complete(); }
    void Load(const std::string& id, LoadListener l) override {
        // Counted before the outcome is chosen, so failed attempts count as well.
        ++loads;
        if (failLoads) {
            l.failed(id, 2, "no fill");
        } else {
            l.loaded(id);
        }
    }
    // Never answers its listener; the tests that use this service look only at loading.
    void Show(const std::string&, ShowListener) override {}
};

struct Advertising : ::testing::Test {
    void SetUp() override {
        // A fixed clock moves only when a test advances it, so the minutes left can be compared
        // exactly.
        w->clock().SetFixed(1'700'000'000);
        player = game.player;
        windows = game.windows;
    }
    static test::GameWorldOptions Options() {
        test::GameWorldOptions options;
        options.level = "Menu";
        options.seasons = false;
        options.children = false;
        options.items = false;
        options.questBoard = false;
        options.sound = false;
        options.squirrel = false;
        return options;
    }

    // Puts the service, the launcher and the ad script on one object, in that order. A setting
    // that must affect the first loads, such as failLoads, has to go through configure, because
    // those loads have already happened when this returns.
    template <class Service>
    Service& MakeAds(std::function<void(Service&)> configure = {}) {
        auto& object = w->CreateObject("Ads");
        Service& service = object.Attach<Service>();
        if (configure) configure(service);
        launcher = &object.Attach<AdsLauncher>();
        ads = &object.Attach<AdScript>();
        player->adScript = ads;
        player->adsLauncher = launcher;
        w.Step();  // the launcher initialises on its first frame
        return service;
    }

    // Takes negative minutes too, for a clock that is set back.
    void AdvanceMinutes(int minutes) { w->clock().Advance(minutes * 60); }

    test::GameWorld game{Options()};
    test::TestWorld& w = game.world;
    PlayerManager* player = nullptr;
    WindowManager* windows = nullptr;
    AdsLauncher* launcher = nullptr;
    AdScript* ads = nullptr;
};

TEST_F(Advertising, AFirstRunOffersTheRewardOnlyAnIntervalAfterTheFirstStart) {
    MakeAds<LocalAdPlayer>();
    ads->rewardedInterval = 30;
    // The rest starts at the current clock time, so the full 30 minutes remain and nothing is on
    // offer yet.
    ads->StartRewarder();
    ads->CheckRewardedState();
    EXPECT_FALSE(ads->rewardedEnable);
    EXPECT_EQ(ads->minsLeft, 30);
    AdvanceMinutes(29);
    ads->CheckRewardedState();
    EXPECT_FALSE(ads->rewardedEnable);
    // 29 + 1 = 30: the offer comes when the interval is reached, not a minute after.
    AdvanceMinutes(1);
    ads->CheckRewardedState();
    EXPECT_TRUE(ads->rewardedEnable);
    EXPECT_TRUE(launcher->IsLoaded(true));
}

TEST_F(Advertising, WatchedToTheEndRewardsAndRestsSkippedKeepsTheOffer) {
    LocalAdPlayer& local = MakeAds<LocalAdPlayer>();
    windows->levelName = "Main";
    auto& house = w->CreateObject("House").Attach<House>();
    // Leaves ample room for the 100 food of the reward, so the house's limit cannot cut it.
    house.maxFood = 1000;
    player->houses.emplace_back(&house);
    player->expMultiplier = 1.5f;
    ads->rewardedInterval = 30;
    ads->StartRewarder();
    AdvanceMinutes(31);
    ads->CheckRewardedState();
    ASSERT_TRUE(ads->rewardedEnable);

    ads->RewardedAdShow();
    ASSERT_TRUE(local.playing());
    EXPECT_TRUE(player->sleeping);
    // Skipping wakes the player but pays nothing and starts no rest, so the same offer can be
    // taken again below.
    local.Skip();
    EXPECT_EQ(house.curFood, 0);
    EXPECT_TRUE(ads->rewardedEnable);
    EXPECT_FALSE(player->sleeping);

    const std::int64_t expBefore = player->totalExp;
    // Starts from a running game, so the 0 checked after the ad must have been set along the way.
    w->time().SetTimeScale(1);
    ads->RewardedAdShow();
    w.StepSeconds(local.adSeconds + 0.1);
    EXPECT_FALSE(local.playing());
    EXPECT_EQ(house.curFood, 100);
    EXPECT_EQ(player->totalExp - expBefore, 45);  // 30 before the multiplier
    EXPECT_FALSE(ads->rewardedEnable);
    EXPECT_EQ(w->time().timeScale(), 0);  // back to the paused menu
    ads->CheckRewardedState();
    EXPECT_EQ(ads->minsLeft, 30);  // the rest period starts again at the reward
}

TEST_F(Advertising, AFailedLoadRetriesAfterThirtySecondsOfRunningGame) {
    ScriptedAds& service = MakeAds<ScriptedAds>([](ScriptedAds& s) { s.failLoads = true; });
    const int loadsAtStart = service.loads;
    ASSERT_EQ(loadsAtStart, 2);
    // The service recovers before the wait begins, so the retry itself succeeds and the final
    // check can expect a loaded ad.
    service.failLoads = false;
    w->time().SetTimeScale(0);  // the pause menu
    // A minute of frames at time scale 0 adds nothing to the wait, so the whole 30 s still lie
    // ahead: 29 s are not enough, 30.1 s are, and both loads are tried again.
    w.StepSeconds(60);
    EXPECT_EQ(service.loads, loadsAtStart);
    w->time().SetTimeScale(1);
    w.StepSeconds(29);
    EXPECT_EQ(service.loads, loadsAtStart);
    w.StepSeconds(1.1);
    EXPECT_EQ(service.loads, loadsAtStart + 2);
    EXPECT_TRUE(launcher->IsLoaded(true));
}

TEST_F(Advertising, AnUnsupportedServiceSaysSoOnceAndNeverOffers) {
    engine::LogCapture log;
    // Built without MakeAds because no ad script is needed; support is switched off before the
    // launcher's first frame.
    auto& object = w->CreateObject("Ads");
    object.Attach<ScriptedAds>().supported = false;
    launcher = &object.Attach<AdsLauncher>();
    // Enough frames for a message repeated on each one to show in the count.
    w.Step(120);
    int lines = 0;
    for (const auto& line : log.lines()) lines += line.text == "<color=red> <b>Ads</b> are not supported</color>";
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(launcher->IsLoaded(true));
    EXPECT_FALSE(launcher->IsLoaded(false));
}

TEST_F(Advertising, AClockMovedBackDoesNotHoldTheOfferForever) {
    MakeAds<LocalAdPlayer>();
    ads->rewardedInterval = 30;
    ads->StartRewarder();
    // The recorded start now lies a year ahead. The next check begins a new rest at the moved
    // clock, so the wait is 30 minutes and not a year and 30 minutes.
    AdvanceMinutes(-60 * 24 * 365);  // a year back
    ads->CheckRewardedState();
    EXPECT_FALSE(ads->rewardedEnable);
    EXPECT_EQ(ads->minsLeft, 30);
    AdvanceMinutes(30);
    ads->CheckRewardedState();
    EXPECT_TRUE(ads->rewardedEnable);
}

// A rest period of 0 means "not started": neither a check before the offer task's first
// step nor a first run's save loaded back with 0 makes the reward available at once.
TEST_F(Advertising, ARestNotStartedOrLoadedAsZeroIsNotOverAtOnce) {
    MakeAds<LocalAdPlayer>();
    ads->rewardedInterval = 30;
    ads->CheckRewardedState();
    EXPECT_FALSE(ads->rewardedEnable) << "checked before the rest began";
    EXPECT_EQ(ads->minsLeft, 30);

    ads->rewardedStartTimer = 0;
    ads->StartRewarder();
    AdvanceMinutes(20);
    ads->rewardedStartTimer = 0;  // the save of the first run, written before the rest began
    ads->CheckRewardedState();
    EXPECT_FALSE(ads->rewardedEnable);
    // 30 - 20 = 10, although the timer field was just overwritten with 0: the start of this run's
    // rest must be remembered apart from that field.
    EXPECT_EQ(ads->minsLeft, 10) << "the rest this run started goes on";
    AdvanceMinutes(10);
    ads->CheckRewardedState();
    EXPECT_TRUE(ads->rewardedEnable);
}

TEST_F(Advertising, WallClockMillisecondsCountFromYearOne) {
    MakeAds<LocalAdPlayer>();
    w->clock().SetFixed(0);  // 1970-01-01 00:00:00
    // From 0001-01-01 to 1970-01-01 there are 719162 days; times 86400 seconds and 1000
    // milliseconds, that gives this value.
    EXPECT_EQ(ads->WallClockMilliseconds(), 62135596800000LL);
}

TEST_F(Advertising, AnInterstitialCompletedWakesTheSquirrelAndClearsThePause) {
    LocalAdPlayer& local = MakeAds<LocalAdPlayer>();
    // Set by hand so that the end of the ad has something to clear.
    ads->adPause = true;
    ads->ShowAd(false);
    ASSERT_TRUE(local.playing());
    w.StepSeconds(local.adSeconds + 0.1);
    EXPECT_FALSE(ads->adPause);
    EXPECT_FALSE(player->sleeping);
}

}  // namespace
