#pragma once

#include "engine/core/World.h"
#include "game/core/GamePart.h"

class IGameScreen;
class ISoundEffects;
class Managers;

// How the parts below the interface find what the interface implements for them. The
// interface's managers set the lookups when they are made; each lookup reads the world's
// managers at every use, so it finds whichever manager the world holds then.
class InterfaceLink : public GamePart {
public:
    explicit InterfaceLink(engine::World&) {}
    static InterfaceLink& Of(engine::World& world);

    IGameScreen* (*screen)(Managers&) = nullptr;
    ISoundEffects* (*sound)(Managers&) = nullptr;
};
