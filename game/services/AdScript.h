#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// The advertising state and the rewarded-offer timer. The offer task and the reaction to
// watched advertisements come with the advertising service; so far it keeps the state that
// the save carries and the pause flag that death sets.
class AdScript : public engine::Component {
public:
    // Minutes between two rewarded advertisements.
    std::int64_t rewardedInterval = 120;
    // Wall-clock milliseconds when the current rest period began; 0 = not started.
    std::int64_t rewardedStartTimer = 0;
    // The rewarded offer is available.
    bool rewardedEnable = false;
    // Whole minutes left of the rest period, as last computed.
    std::int64_t minsLeft = 0;
    // The menu has been refreshed once by the offer timer.
    bool adsChecked = false;
    // The squirrel's sleeping flag kept while a rewarded advertisement plays.
    bool tempSleepState = false;
    // Set when the squirrel dies; a scene load then keeps it asleep behind the block screen.
    bool adPause = false;
    // Carried through the save unchanged.
    std::int64_t startPauseSystemTime = 0;
    std::int32_t timeFromSpawnAd = 0;
    std::int32_t curAdPoints = 0;

    void Visit(engine::FieldVisitor& v) override;

    // Starts the rewarded-offer timer once the menu's save is applied; a player without a save
    // starts a new rest period. The offer task itself comes with the advertising service.
    void StartRewarder();
};
