/*
 * Finds a world's windows through its registered window manager, so tests need not repeat the null
 * checks. Callers must still check the result.
 */
#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"
#include "game/interface/WindowStore.h"

namespace test {

// The windows of the world's window manager; null without a manager or the window.
inline WindowGame* HudOf(engine::World& world) {
    WindowManager* windows = Managers::Of(world).windowManager.get();
    return windows ? windows->game() : nullptr;
}

inline WindowSettings* SettingsOf(engine::World& world) {
    WindowManager* windows = Managers::Of(world).windowManager.get();
    return windows ? windows->settings() : nullptr;
}

inline WindowStore* StoreOf(engine::World& world) {
    WindowManager* windows = Managers::Of(world).windowManager.get();
    // The store is held under a more general type, so a window of another type gives null as well.
    return windows ? dynamic_cast<WindowStore*>(windows->windowStore.get()) : nullptr;
}

}  // namespace test
