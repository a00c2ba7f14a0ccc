/*
 * Runs the rest period between rewarded offers and applies the outcome of an advertisement to the
 * player. StartRewarder fixes the start of the rest, and CheckRewardedState compares it with the
 * wall clock to enable the offer or give the minutes left. ShowAd blocks the player through the
 * sleeping flag and hands over to the launcher; the result comes back through AdNews to OnAdShown,
 * which pays the reward and starts the next rest. Times are milliseconds counted from year one.
 */
#include "game/services/AdScript.h"

#include "game/services/AdNews.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/services/AdsLauncher.h"
#include "game/services/IRewardedOfferView.h"
#include "game/services/RewardTexts.h"

namespace {

// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysSinceYearOne(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the end of its year; January and
    // February belong to the year before.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March. For 1 January the shifted month is 10, which gives (1530 + 2) / 5 = 306,
    // and the 306 subtracted below brings 0001-01-01 to 0.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // day 0 of this count is 0001-01-01
}

}  // namespace

AdScript* AdScript::Of(const PlayerManager* player) {
    return player ? dynamic_cast<AdScript*>(player->adScript.get()) : nullptr;
}

void AdScript::Visit(engine::FieldVisitor& v) { v.Field("rewardedInterval", rewardedInterval); }

void AdScript::OnCreate() {
    adShown_ = AdNews::Of(world()).AdShown.Connect({this, &AdScript::OnAdShown});
    subscribed_ = true;
}

void AdScript::OnRemove() {
    adShown_.Reset();
    subscribed_ = false;
}

std::int64_t AdScript::WallClockMilliseconds() const {
    const engine::DateTime now = world().clock().Now();
    const std::int64_t seconds =
        DaysSinceYearOne(now.year, now.month, now.day) * 86400 + now.hour * 3600 + now.minute * 60 + now.second;
    // The clock is read to whole seconds, so the result is a multiple of 1000.
    return seconds * 1000;
}

AdsLauncher* AdScript::Launcher() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    // The player's launcher goes first; one on this object is the fallback.
    if (player && player->adsLauncher) return player->adsLauncher.get();
    return FindComponent<AdsLauncher>();
}

IRewardedOfferView* AdScript::OfferView() {
    const IGameScreen* screen = IGameScreen::Of(world());
    return screen ? dynamic_cast<IRewardedOfferView*>(screen->MenuWindow()) : nullptr;
}

void AdScript::StartRewarder() {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    // Without loaded data the rest starts afresh; otherwise the start time already held is kept
    // and the rest goes on from there.
    if (!player || !player->haveData) rewardedStartTimer = 0;
    StartTask(RewardedAdsState());
}

engine::Task AdScript::RewardedAdsState() {
    if (rewardedStartTimer == 0) rewardedStartTimer = WallClockMilliseconds();
    // A second copy of the start, which CheckRewardedState falls back on if rewardedStartTimer is
    // reset to 0.
    restStart_ = rewardedStartTimer;
    for (;;) {
        if (!adsChecked) {
            // Set before the call, so a request made by clearing the flag during UpdateState
            // survives to the next round.
            adsChecked = true;
            if (IRewardedOfferView* view = OfferView()) view->UpdateState();
        }
        co_await engine::Seconds(1);
    }
}

void AdScript::CheckRewardedState() {
    const std::int64_t now = WallClockMilliseconds();
    // 0 is "not started", never the year-one epoch, which would offer the reward at once: a
    // first run's save written before the rest began loads it back in the first game scene.
    // The rest this run started goes on; without one it starts now.
    if (rewardedStartTimer == 0) rewardedStartTimer = restStart_ != 0 ? restStart_ : now;
    if (now < rewardedStartTimer) {
        // The clock went back past the start of the rest period: it starts again now, so the
        // offer waits one interval at most instead of for as long as the clock was moved.
        engine::Debug::Log("The clock is before the rewarded offer's rest period; it starts again now");
        rewardedStartTimer = restStart_ = now;
    }
    const std::int64_t end = rewardedStartTimer + rewardedInterval * 60000;
    if (now >= end) {
        rewardedEnable = true;
    } else {
        // Rounded down: with 5 minutes 30 seconds left this gives 5, and during the last minute 0.
        minsLeft = (end - now) / 60000;
    }
}

void AdScript::RewardedAdShow() {
    const IGameScreen* screen = IGameScreen::Of(world());
    // Outside the menu level, time is set running for the advertisement; OnAdShown stops it again.
    if (screen && screen->LevelShown() != "Menu") world().time().SetTimeScale(1);
    ShowAd(true);
}

void AdScript::ShowAd(bool isRewarded) {
    AdsLauncher* launcher = Launcher();
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    // Tested before the player is touched, so an advertisement that is not loaded leaves nothing
    // to undo.
    if (!launcher || !launcher->IsLoaded(isRewarded)) {
        engine::Debug::Log(std::string(isRewarded ? "rewarded" : "interstitial") + " ad is not loaded");
        return;
    }
    if (player) {
        // Must be saved before the flag is overwritten below; OnAdShown puts it back after a
        // rewarded advertisement.
        if (isRewarded) tempSleepState = player->sleeping;
        player->sleeping = true;  // the squirrel's actions are blocked while it plays
    }
    launcher->ShowAd(isRewarded, nullptr);
}

void AdScript::OnAdShown(bool isRewarded, IAdvertisingService::ShowState state) {
    using State = IAdvertisingService::ShowState;
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (isRewarded) {
        if (state == State::COMPLETED) {
            engine::Debug::Log("The ad was successfully shown.");
            if (player) player->sleeping = tempSleepState;
            engine::Debug::Log("Rewarded successfull");
            if (player) {
                player->AddCorn(player->acornForAdvertisement);
                player->ExpGain(player->expForAdvertisement);
            }
            if (IRewardedOfferView* view = OfferView()) view->ShowRewardedNote(RewardTexts::RewardedNote(world()));
            rewardedEnable = false;
            // Both copies of the start move together, or a later reset to 0 would bring back the
            // old rest period.
            rewardedStartTimer = WallClockMilliseconds();
            restStart_ = rewardedStartTimer;
        } else {
            // No reward is paid, and the offer and its timer stay as they were, so it can be taken
            // up again.
            engine::Debug::Log("The ad was skipped before reaching the end.");
        }
        // Reached after a skipped advertisement too, so the player gets back the earlier sleeping
        // state either way.
        if (player) player->sleeping = tempSleepState;
        world().time().SetTimeScale(0);
    } else if (state == State::COMPLETED && player) {
        player->sleeping = false;
        if (player->playerScript && player->isDead) player->playerScript->Respawn();
        adPause = false;
    }
    if (!player) return;
    // The total is refreshed before the labels read it, so that corn just granted is included.
    player->UpdateTotalCorn();
    if (const IGameScreen* screen = IGameScreen::Of(world())) {
        using Label = IGameScreen::MenuLabel;
        if (engine::Text* corn = screen->MenuLabelText(Label::CORN_AMOUNT))
            corn->text = " x " + std::to_string(player->totalCornAmount);
        if (engine::Text* gold = screen->MenuLabelText(Label::GOLD_CORN_AMOUNT))
            gold->text = " " + std::to_string(player->curGoldCorns) + "/" + std::to_string(player->maxGoldCorns);
        if (engine::Text* level = screen->MenuLabelText(Label::LEVEL)) level->text = std::to_string(player->level);
    }
}
