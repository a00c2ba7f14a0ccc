#include "game/services/InternetUtils.h"

#include <memory>

namespace Tolvar {

// The wait conditions capture a plain pointer: the task's own shared pointer keeps the request
// alive, and a lambda whose captures need destroying inside a co_await expression is
// miscompiled by the compiler we build with (its temporary is destroyed twice).

namespace {

// Opening a page for the blocking check: any answer but an error status counts.
bool Opened(const engine::WebProbeResult& r) { return r.outcome == engine::WebOutcome::Success; }

}  // namespace

bool InternetUtils::Conclude(const std::vector<engine::WebProbeResult>& probes) {
    const bool firstOpened = !probes.empty() && Opened(probes[0]);
    const bool secondOpened = probes.size() > 1 && Opened(probes[1]);
    if (firstOpened && secondOpened) {
        lastCorvelSitePingTime_ = static_cast<float>(probes[0].seconds);
        lastGoogleSitePingTime_ = static_cast<float>(probes[1].seconds);
    } else {
        // Both times become the time since the start of the probe that failed.
        const auto& failed = firstOpened ? probes.at(1) : probes.at(0);
        lastCorvelSitePingTime_ = lastGoogleSitePingTime_ = static_cast<float>(failed.seconds);
    }
    InternetConnectionChecked.Raise();
    return firstOpened && secondOpened;
}

bool InternetUtils::CheckConnection() {
    std::vector<engine::WebProbeResult> probes;
    probes.push_back(engine::WebProbe::Request(firstSite_, engine::WebProbe::Method::Get, kShortTimeoutMs));
    if (Opened(probes[0]))
        probes.push_back(engine::WebProbe::Request(secondSite_, engine::WebProbe::Method::Get, kShortTimeoutMs));
    return Conclude(probes);
}

engine::Task InternetUtils::CheckConnectionInBackground() {
    auto pending =
        engine::WebProbe::Launch({firstSite_, secondSite_}, engine::WebProbe::Method::Get, kShortTimeoutMs, true);
    co_await engine::Until([request = pending.get()] { return request->ready(); });
    Conclude(pending->results());
}

engine::Task InternetUtils::CheckInternetConnectionAsync(std::function<void(bool)> endCallback, int timeout) {
    auto pending =
        engine::WebProbe::Launch({firstSite_}, engine::WebProbe::Method::Head, static_cast<long>(timeout) * 1000, true);
    co_await engine::Until([request = pending.get()] { return request->ready(); });
    const auto results = pending->results();
    const bool reachable = !results.empty() && results[0].outcome != engine::WebOutcome::ConnectionFailed;
    if (endCallback) endCallback(reachable);
}

void InternetUtils::SetProbeAddresses(std::string first, std::string second) {
    firstSite_ = std::move(first);
    secondSite_ = std::move(second);
}

}  // namespace Tolvar
