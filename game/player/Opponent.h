#pragma once

#include "engine/core/Component.h"
#include "game/player/IDamageable.h"

// A creature the squirrel can fight: what the player's attack engages and the HUD's enemy bar
// shows. The creatures' AIScript is one.
class Opponent : public engine::Component, public IDamageable {
public:
    virtual int Health() const = 0;
    virtual int MaxHealth() const = 0;
    // Engaged creatures fight back.
    virtual bool Aggressive() const = 0;
    virtual void SetAggressive(bool aggressive) = 0;
};
