/*
 * Keeps one lookup function per world in that world's Managers. Of runs it afresh on each call, so
 * no HUD pointer is stored here, and returns null until SetLookup supplies one.
 */
#include "game/player/IPlayerHud.h"

#include "game/core/GamePart.h"
#include "game/core/Managers.h"

namespace {

// The way one world finds its HUD.
struct PlayerHudLookup : GamePart {
    explicit PlayerHudLookup(engine::World&) {}
    IPlayerHud::Lookup lookup = nullptr;
};

}  // namespace

IPlayerHud* IPlayerHud::Of(engine::World& world) {
    Managers& managers = Managers::Of(world);
    const Lookup find = managers.Part<PlayerHudLookup>().lookup;
    return find ? find(managers) : nullptr;
}

void IPlayerHud::SetLookup(engine::World& world, Lookup lookup) {
    Managers::Of(world).Part<PlayerHudLookup>().lookup = lookup;
}
