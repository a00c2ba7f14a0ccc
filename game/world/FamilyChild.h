#pragma once

#include "engine/core/World.h"
#include "game/world/IFamilyChild.h"

class Managers;

// The IFamilyChild of the child manager a world's Managers registered, or null without one.
struct FamilyChild {
    static IFamilyChild* Of(Managers& managers);
    static IFamilyChild* Of(engine::World& world);
};
