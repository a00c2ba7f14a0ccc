#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "engine/core/Task.h"
#include "engine/net/WebProbe.h"
#include "game/core/Notification.h"

namespace Tolvar {

// Whether the device can reach the internet, for one world: a blocking check that opens two
// web sites in turn and records how long each took, and a check run as a task that sends one
// request. The addresses are plain HTTP root pages; the checks send no data of the player's.
class InternetUtils : public GamePart {
public:
    explicit InternetUtils(engine::World&) {}
    static InternetUtils& Of(engine::World& world) { return Managers::Of(world).Part<InternetUtils>(); }

    // Each request of the blocking check is cut after this long.
    static constexpr long kShortTimeoutMs = 4000;
    static constexpr const char* kDefaultFirstSite = "http://example.com/";
    static constexpr const char* kDefaultSecondSite = "http://example.org/";

    float LastCorvelSitePingTime() const { return lastCorvelSitePingTime_; }
    float LastGoogleSitePingTime() const { return lastGoogleSitePingTime_; }
    // Raised at the end of every blocking check, success or failure.
    Notification<> InternetConnectionChecked;

    // Opens the first site, then the second; true when both could be opened. Blocks the
    // calling thread for up to about 4 s a site and raises the notification on it.
    bool CheckConnection();
    // The same two probes on a worker thread; the times are set and the notification raised
    // on the main loop once they are done, so no frame waits for the network.
    engine::Task CheckConnectionInBackground();
    // One HEAD request to the first site: reachable on an answer of any status, unreachable
    // when the connection itself failed. `timeout` in whole seconds; `endCallback` may be empty.
    engine::Task CheckInternetConnectionAsync(std::function<void(bool)> endCallback, int timeout);

    void SetProbeAddresses(std::string first, std::string second);
    const std::string& firstSiteAddress() const { return firstSite_; }
    const std::string& secondSiteAddress() const { return secondSite_; }

private:
    // Sets the times from the probes made (one or two) and raises the notification.
    bool Conclude(const std::vector<engine::WebProbeResult>& probes);

    float lastCorvelSitePingTime_ = 0;
    float lastGoogleSitePingTime_ = 0;
    std::string firstSite_ = kDefaultFirstSite;
    std::string secondSite_ = kDefaultSecondSite;
};

}  // namespace Tolvar
