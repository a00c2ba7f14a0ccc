/*
 * Gets advertisements loaded, shown and replaced through the advertising service on the same
 * object. The first frame starts the service; its success callback loads both placements, and each
 * load result updates a per-placement flag that gates ShowAd. A finished show runs the caller's
 * callback, clears the flag, requests the next advertisement and then raises the news. A failed
 * load starts a pause timer that OnFrame counts down before the missing placements are requested
 * again. The service speaks in string ids, so two maps built in OnCreate translate both ways and
 * must exist before the first load.
 */
#include "game/services/AdsLauncher.h"

#include "game/services/AdNews.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace {

std::string Text(int value) { return std::to_string(value); }

}  // namespace

void AdsLauncher::Visit(engine::FieldVisitor& v) {
    v.Field("androidGameId", androidGameId);
    v.Field("iosGameId", iosGameId);
}

const char* AdsLauncher::NameOf(AdPlacement placement) {
    return placement == AdPlacement::rewarded ? "rewarded" : "interstitial";
}

IAdvertisingService* AdsLauncher::Service() const { return FindComponent<IAdvertisingService>(); }

// Fills the tables that loading, showing and the service's callbacks look up. Both placements
// start as not loaded, so the first LoadAll requests both.
void AdsLauncher::OnCreate() {
    adPlacements = {AdPlacement::interstitial, AdPlacement::rewarded};
    for (AdPlacement p : adPlacements) adLoadStates_[p] = false;
    placementToId = {{AdPlacement::interstitial, std::string("Android") + "_Interstitial"},
                     {AdPlacement::rewarded, std::string("Android") + "_Rewarded"}};
    // The reverse map is derived from the forward one, so an id the service reports back leads to
    // the placement it was requested for.
    idToPlacement.clear();
    for (const auto& [placement, id] : placementToId) idToPlacement[id] = placement;
}

void AdsLauncher::OnFirstFrame() { Initialize(); }

// Uses find because operator[] would insert and cannot be called on a const map; a placement
// without an entry counts as not loaded.
bool AdsLauncher::IsLoaded(bool isRewarded) const {
    auto it = adLoadStates_.find(isRewarded ? AdPlacement::rewarded : AdPlacement::interstitial);
    return it != adLoadStates_.end() && it->second;
}

void AdsLauncher::Initialize() {
    IAdvertisingService* service = Service();
    if (!service || !service->IsSupported()) {
        engine::Debug::Log("<color=red> <b>Ads</b> are not supported</color>");
        return;
    }
    engine::Debug::Log("Ads initialize started");
    service->Initialize(androidGameId, false,
                        {[this] {
                             engine::Debug::Log("Ads initialize SUCCESS");
                             // Success sets both flags, failure only the second, so a caller can
                             // tell a failed attempt from one still running.
                             isInitialized_ = initializationAttemptEnded_ = true;
                             LoadAll();
                         },
                         [this](int error, const std::string& message) {
                             engine::Debug::Log("Ads initialize FAILURE. " + Text(error) + ", " + message);
                             initializationAttemptEnded_ = true;
                         }});
}

void AdsLauncher::LoadAll() {
    for (AdPlacement p : adPlacements) {
        // Loaded placements are skipped, so a retry after one failure requests just the one that
        // is missing.
        if (!adLoadStates_[p]) Load(p);
    }
}

void AdsLauncher::Load(AdPlacement placement) {
    IAdvertisingService* service = Service();
    if (!service) return;
    service->Load(placementToId[placement],
                  {[this](const std::string& id) {
                       engine::Debug::Log("Ad load SUCCESS. Placement id = " + id);
                       auto it = idToPlacement.find(id);
                       if (it == idToPlacement.end()) return;
                       // The flag is set before the news goes out, so a listener that asks
                       // IsLoaded at once gets true.
                       adLoadStates_[it->second] = true;
                       AdNews::Of(world()).AdLoaded.Raise(it->second);
                   },
                   [this](const std::string& id, int error, const std::string& message) {
                       engine::Debug::Log("Ad load FAILURE: Error = " + Text(error) + ", message = " + message);
                       if (auto it = idToPlacement.find(id); it != idToPlacement.end())
                           adLoadStates_[it->second] = false;
                       // Both placements share this timer, and a later failure restarts it:
                       // failures at 0 s and 10 s give one retry at 40 s.
                       adLoadPauseTimer.Restart(30);
                   }});
}

void AdsLauncher::OnFrame() {
    // Without this return an expired timer would call LoadAll on every frame; as it stands LoadAll
    // runs once, on the frame in which the timer runs out.
    if (adLoadPauseTimer.Expired()) return;
    adLoadPauseTimer.Tick(time().frameTime());  // scaled: stands still while the game is paused
    if (adLoadPauseTimer.Expired()) LoadAll();
}

void AdsLauncher::ShowAd(bool isRewarded, std::function<void(bool)> endCallback) {
    const AdPlacement placement = isRewarded ? AdPlacement::rewarded : AdPlacement::interstitial;
    IAdvertisingService* service = Service();
    // With nothing to show, the caller still gets its answer, false, at once, and no AdStarted is
    // raised.
    if (!IsLoaded(isRewarded) || !service) {
        engine::Debug::Log("Попытка просмотра рекламы, когда она не загружена. Пропуск");
        if (endCallback) endCallback(false);
        return;
    }
    // Stored before Show is called, because a service may report completion from inside that call.
    adShowCallback = std::move(endCallback);
    engine::Debug::Log(std::string("Показ рекламы ") + NameOf(placement));
    AdNews::Of(world()).AdStarted.Raise(isRewarded);
    service->Show(placementToId[placement],
                  {[](const std::string&, int error, const std::string& message) {
                       engine::Debug::Log("Ad show FAILURE: Error = " + Text(error) + ", message = " + message);
                   },
                   [](const std::string& id) { engine::Debug::Log("Ad show start: " + id); },
                   [](const std::string& id) { engine::Debug::Log("Ad show click: " + id); },
                   [this](const std::string& id, ShowState state) { OnShowComplete(id, state); }});
}

void AdsLauncher::OnShowComplete(const std::string& placementId, ShowState state) {
    const char* stateName = state == ShowState::COMPLETED ? "COMPLETED"
                            : state == ShowState::SKIPPED ? "SKIPPED"
                                                          : "UNKNOWN";
    engine::Debug::Log(std::string("Ad was shown. State = ") + stateName + ", placement id = " + placementId);
    auto it = idToPlacement.find(placementId);
    if (it == idToPlacement.end()) return;
    const AdPlacement placement = it->second;
    // The callback is moved to a local and the member cleared before the call, so it runs once and
    // may itself store a new one. The explicit nullptr is needed because a moved-from
    // std::function has an unspecified state.
    if (auto callback = std::move(adShowCallback)) {
        adShowCallback = nullptr;
        // A skipped interstitial counts as success, a skipped rewarded advertisement does not: the
        // reward depends on watching to the end.
        const bool result =
            state == ShowState::COMPLETED || (state == ShowState::SKIPPED && placement == AdPlacement::interstitial);
        callback(result);
    }
    // Cleared before Load, since a service that answers at once sets the flag to true inside that
    // call and a later reset would wipe it.
    adLoadStates_[placement] = false;
    Load(placement);
    AdNews::Of(world()).AdShown.Raise(placement == AdPlacement::rewarded, state);
}
