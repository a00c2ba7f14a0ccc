/*
 * Builds a one-line label and keeps it current by connecting Refresh to two world signals.
 * OnInitializeUI may run more than once: subscribed_ lets it connect only the first time, though
 * it refreshes on each call. OnRemove resets both connections and the flag, so a later
 * initialization connects again.
 */
#include "game/interface/VersionText.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/devtools/DebugManager.h"
#include "game/services/InternetUtils.h"
#include "game/devtools/DebugNews.h"

namespace {

std::string TwoDecimals(float value) {
    char text[32];
    // Output beyond 31 characters is cut off, not written past the buffer.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

bool ReleaseMode(engine::World& world) {
    const DebugManager* debug = DebugManager::Instance(world);
    // Without a debug manager the game counts as release, which keeps the probe times off the
    // label.
    return !debug || debug->CurDebugMode() == DebugManager::Mode::Release;
}

}  // namespace

void VersionText::Visit(engine::FieldVisitor& v) { v.Field("versionText", versionText); }

void VersionText::OnInitializeUI() {
    // A text set in content wins over the one found on the object.
    if (!versionText) versionText = FindComponent<engine::Text>();
    if (!subscribed_) {
        debugMode_ = DebugNews::Of(world()).DebugModeChanged.Connect({this, &VersionText::Refresh});
        connectionChecked_ =
            Tolvar::InternetUtils::Of(world()).InternetConnectionChecked.Connect({this, &VersionText::Refresh});
        subscribed_ = true;
    }
    Refresh();
}

void VersionText::OnRemove() {
    if (!subscribed_) return;
    debugMode_.Reset();
    connectionChecked_.Reset();
    subscribed_ = false;
}

void VersionText::Refresh() {
    if (!versionText) return;
    std::string label = "v";  // appended, not "v" + version: GCC 12 warns wrongly on that
    label += engine::Application::version();
    if (!ReleaseMode(world())) {
        label += " ";
        label += " G.Ping: " + TwoDecimals(Tolvar::InternetUtils::Of(world()).LastGoogleSitePingTime());
        label += " C.Ping: " + TwoDecimals(Tolvar::InternetUtils::Of(world()).LastCorvelSitePingTime());
    }
    versionText->text = std::move(label);
}
