#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "game/core/Notification.h"

// One world's developer switches: whether the debug-mode switch has been unlocked (it stays
// so for the rest of the run) and the news of every change of the debug mode.
class DebugNews : public engine::WorldSystem {
public:
    explicit DebugNews(engine::World&) {}
    static DebugNews& Of(engine::World& world) { return world.GetSystem<DebugNews>(); }

    bool devModeAvailable = false;
    Notification<> DebugModeChanged;
};
