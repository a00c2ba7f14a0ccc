#pragma once

#include <cstdint>

// What the player keeps of the rewarded advertisements: the state its save carries, the pause
// a death sets, and the rest period a menu load starts. The advertising script (AdScript)
// keeps it; the parts below the services reach it through PlayerManager::Ads.
class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    // Wall-clock milliseconds when the current rest period began; 0 = not started.
    std::int64_t rewardedStartTimer = 0;
    bool rewardedEnable = false;
    // Set when the squirrel dies; a scene load then keeps it asleep behind the block screen.
    bool adPause = false;
    // Carried through the save unchanged.
    std::int64_t startPauseSystemTime = 0;
    std::int32_t timeFromSpawnAd = 0;
    std::int32_t curAdPoints = 0;

    // Once the menu's save is applied: a player without a save starts a new rest period.
    virtual void StartRewarder() = 0;
};
