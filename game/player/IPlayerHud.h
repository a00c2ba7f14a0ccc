#pragma once

#include "game/player/PlayerManager.h"

class Managers;

namespace engine {
class World;
}

// What the player's parts ask of the HUD: its block screen and the child's controls. The
// interface's WindowGame implements it.
class IPlayerHud {
public:
    using Lookup = IPlayerHud* (*)(Managers&);

    // The world's HUD; null while it has none. The pointer is valid until the HUD's object
    // is destroyed: look it up at each use.
    static IPlayerHud* Of(engine::World& world);
    // How the world finds its HUD, read from the world's managers at every use; set by the
    // interface.
    static void SetLookup(engine::World& world, Lookup lookup);

    // Covers the screen for a sleep, a death or a family event (fast: fully covered at once).
    virtual void BlockScreen(PlayerManager::ActionPauseType pause, bool fastBlock) = 0;
    // Hides the child's bars and buttons.
    virtual void HideChildControls() = 0;

protected:
    ~IPlayerHud() = default;
};
