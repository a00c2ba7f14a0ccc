#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/services/IAdvertisingService.h"
#include "game/core/Connection.h"
#include "game/player/RewardedAds.h"

class AdsLauncher;
class IRewardedOfferView;

// The advertising state and the rewarded offer: after a rest period of rewardedInterval
// minutes of wall-clock time the menu offers an advertisement; watched to the end it gives
// acorns and experience and the rest period starts again.
class AdScript : public engine::Component, public RewardedAds {
public:
    enum class AdPlacement { interstitial = 0, rewarded = 1 };

    // Minutes between two rewarded advertisements.
    std::int64_t rewardedInterval = 120;
    // Whole minutes left of the rest period, as last computed.
    std::int64_t minsLeft = 0;
    // The menu has been refreshed once by the offer timer.
    bool adsChecked = false;
    // The squirrel's sleeping flag kept while a rewarded advertisement plays.
    bool tempSleepState = false;

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnRemove() override;

    void StartRewarder() override;
    void CheckRewardedState();
    // The menu's offer button.
    void RewardedAdShow();
    void ShowAd(bool isRewarded);
    void OnAdShown(bool isRewarded, IAdvertisingService::ShowState state);

    // The local date and time in milliseconds since 0001-01-01.
    std::int64_t WallClockMilliseconds() const;

private:
    engine::Task RewardedAdsState();
    AdsLauncher* Launcher() const;
    IRewardedOfferView* OfferView();
    bool subscribed_ = false;
    Connection adShown_;
    // The start of the current rest period as this run knows it (see CheckRewardedState).
    std::int64_t restStart_ = 0;
};
