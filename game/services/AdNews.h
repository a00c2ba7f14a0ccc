#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/Notification.h"
#include "game/services/AdsLauncher.h"

// What one world's advertising tells its listeners: an advertisement loaded, one started
// (rewarded or not) and one shown to its end.
class AdNews : public GamePart {
public:
    explicit AdNews(engine::World&) {}
    static AdNews& Of(engine::World& world) { return Managers::Of(world).Part<AdNews>(); }

    Notification<AdsLauncher::AdPlacement> AdLoaded;
    Notification<bool> AdStarted;                        // isRewarded
    Notification<bool, AdsLauncher::ShowState> AdShown;  // isRewarded, how it ended
};
