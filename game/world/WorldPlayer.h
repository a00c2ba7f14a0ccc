#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/GamePart.h"
#include "game/world/IWorldPlayer.h"

class Managers;

// Finds, for one world's objects, the IWorldPlayer of the player manager its Managers
// registered. Each player manager enrols itself when it is created; a manager that is not
// the registered one, or is gone, is never answered.
class WorldPlayer : public GamePart {
public:
    explicit WorldPlayer(engine::World&) {}
    // The registered player manager's view, or null without one.
    static IWorldPlayer* Of(Managers& managers);
    static IWorldPlayer* Of(engine::World& world);

    // `manager` is the component that is `player`; `key` its address as the Managers hold it.
    void Enrol(const void* key, engine::Component& manager, IWorldPlayer& player);

private:
    struct Entry {
        const void* key;
        engine::Ref<engine::Component> manager;
        IWorldPlayer* player;
    };
    IWorldPlayer* Find(const void* key) const;

    std::vector<Entry> entries_;
};
