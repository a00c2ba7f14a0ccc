#pragma once

#include "game/core/ImplementationLookup.h"
#include "game/player/PlayerManager.h"

// What the player's parts ask of the HUD: its block screen and the child's controls. The
// interface's WindowGame implements it.
class IPlayerHud {
public:
    // The world's HUD; null while it has none. The pointer is valid until the HUD's object
    // is destroyed: look it up at each use.
    static IPlayerHud* Of(engine::World& world) { return ImplementationLookup<IPlayerHud>::Of(world); }

    // Covers the screen for a sleep, a death or a family event (fast: fully covered at once).
    virtual void BlockScreen(PlayerManager::ActionPauseType pause, bool fastBlock) = 0;
    // Hides the child's bars and buttons.
    virtual void HideChildControls() = 0;

protected:
    ~IPlayerHud() = default;
};
