#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/Notification.h"

// One world's developer switches: whether the debug-mode switch has been unlocked (it stays
// so for the rest of the run) and the news of every change of the debug mode.
class DebugNews : public GamePart {
public:
    explicit DebugNews(engine::World&) {}
    static DebugNews& Of(engine::World& world) { return Managers::Of(world).Part<DebugNews>(); }

    bool devModeAvailable = false;
    Notification<> DebugModeChanged;
};
