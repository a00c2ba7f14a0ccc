#pragma once

#include "engine/core/Component.h"

// The HUD. Only the entry points the player's statistics call exist so far; the bars,
// panels and buttons come with the interface.
class WindowGame : public engine::Component {
public:
    // The HUD of the window manager, if the interface has one.
    static WindowGame* Current();
    // The HUD is on screen.
    bool IsShowing() const;

    // Announces the level just reached.
    void LevelUp();
    void HealthBarUpdate();
    void HungryBarUpdate();
    void SleepBarUpdate();
    void EXPBarUpdate();
    void LevelBarUpdate();
    void FreezeBarUpdate();
};
