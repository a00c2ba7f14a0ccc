/*
 * Counts taps in a sliding time window to unlock the mode switch, then steps DebugManager through
 * its modes. The unlock lives in DebugNews, so it belongs to the world and not to this component.
 */
#include "game/devtools/DevModeSwitcher.h"

#include "engine/core/Time.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DebugNews.h"

int DevModeSwitcher::DevModeClickCount() const {
    const DebugManager* debug = DebugManager::Instance(world());
    return debug ? debug->DevModeClickCount() : 5;
}

float DevModeSwitcher::DevModeClickTime() const {
    const DebugManager* debug = DebugManager::Instance(world());
    return debug ? debug->DevModeClickTime() : 1;
}

void DevModeSwitcher::OnClick() {
    bool& isDevModeAvailable = DebugNews::Of(world()).devModeAvailable;
    if (!isDevModeAvailable) {
        const float now = static_cast<float>(time().realTime());
        // Taps older than the window drop off the front: with a 1 second window, a tap at 3.0 is
        // gone when the next comes at 4.2.
        clickTimes.push_back(now);
        while (!clickTimes.empty() && clickTimes.front() < now - DevModeClickTime()) clickTimes.pop_front();
        if (static_cast<int>(clickTimes.size()) >= DevModeClickCount()) isDevModeAvailable = true;
        // The unlocking tap leaves the mode alone; the next one changes it.
        return;
    }
    DebugManager* debug = DebugManager::Instance(world());
    if (!debug) return;
    using Mode = DebugManager::Mode;
    switch (debug->CurDebugMode()) {
        case Mode::Development: debug->ChangeDebugState(Mode::PublicTest); break;
        case Mode::PublicTest: debug->ChangeDebugState(Mode::Release); break;
        case Mode::Release: debug->ChangeDebugState(Mode::Development); break;
    }
}
