/*
 * Resolves a world's child controls through a function stored with that world's managers. The
 * function is called at each request and no result is kept; until one is set, the answer is null.
 */
#include "game/family/IChildControls.h"

#include "game/core/GamePart.h"
#include "game/core/Managers.h"

namespace {

// The way one world finds its child controls.
struct ChildControlsLookup : GamePart {
    explicit ChildControlsLookup(engine::World&) {}
    IChildControls::Lookup lookup = nullptr;
};

}  // namespace

IChildControls* IChildControls::Of(engine::World& world) {
    Managers& managers = Managers::Of(world);
    const Lookup find = managers.Part<ChildControlsLookup>().lookup;
    return find ? find(managers) : nullptr;
}

void IChildControls::SetLookup(engine::World& world, Lookup lookup) {
    Managers::Of(world).Part<ChildControlsLookup>().lookup = lookup;
}
