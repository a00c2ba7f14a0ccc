#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Notification.h"
#include "game/core/Tolvar/Timer.h"
#include "game/services/IAdvertisingService.h"

// The adapter to the advertising service on the same object: initialises it, keeps one
// advertisement a placement loaded, retries failed loads after 30 s of game time, shows them
// and reports how they ended.
class AdsLauncher : public engine::Component {
public:
    enum class AdPlacement { interstitial = 0, rewarded = 1 };
    using ShowState = IAdvertisingService::ShowState;

    std::string androidGameId;
    std::string iosGameId;
    std::vector<AdPlacement> adPlacements;
    std::map<AdPlacement, std::string> placementToId;
    std::map<std::string, AdPlacement> idToPlacement;
    // Starts out expired, so no pause is pending before a load has failed.
    Tolvar::Timer adLoadPauseTimer{30, Tolvar::Timer::StartState::Expired};
    std::function<void(bool)> adShowCallback;

    const std::map<AdPlacement, bool>& AdLoadStates() const { return adLoadStates_; }
    bool IsLoaded(bool isRewarded) const;
    bool IsInitialized() const { return isInitialized_; }
    bool IsInitializationAttemptEnded() const { return initializationAttemptEnded_; }

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void Initialize();
    void ShowAd(bool isRewarded, std::function<void(bool)> endCallback);
    static const char* NameOf(AdPlacement placement);

private:
    IAdvertisingService* Service() const;
    void LoadAll();
    void Load(AdPlacement placement);
    void OnShowComplete(const std::string& placementId, ShowState state);

    std::map<AdPlacement, bool> adLoadStates_;
    bool isInitialized_ = false;
    bool initializationAttemptEnded_ = false;
};
