#pragma once

#include "engine/core/World.h"
#include "game/world/IWorldPlayer.h"

class Managers;

// The IWorldPlayer of the player manager a world's Managers registered, or null without one.
struct WorldPlayer {
    static IWorldPlayer* Of(Managers& managers);
    static IWorldPlayer* Of(engine::World& world);
};
