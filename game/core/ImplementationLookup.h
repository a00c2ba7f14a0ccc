#pragma once

#include "engine/core/World.h"
#include "game/core/GamePart.h"
#include "game/core/Managers.h"

// How one world finds the implementation of an interface that a lower layer declares and a
// higher one implements. The implementing layer sets the lookup; the lookup reads the
// world's managers at every use, so it finds whichever implementation they hold then.
template <class Interface>
class ImplementationLookup : public GamePart {
public:
    using Find = Interface* (*)(Managers&);

    explicit ImplementationLookup(engine::World&) {}

    // Null until the lookup is set, and whenever it finds nothing. Valid until the
    // implementation's object is destroyed: look it up at each use.
    static Interface* Of(Managers& managers) {
        const Find find = managers.Part<ImplementationLookup>().find_;
        return find ? find(managers) : nullptr;
    }
    static Interface* Of(engine::World& world) { return Of(Managers::Of(world)); }
    static void Set(engine::World& world, Find find) { Managers::Of(world).Part<ImplementationLookup>().find_ = find; }

private:
    Find find_ = nullptr;
};
