/*
 * Asks the finder held in InterfaceLink for the sound player; null while none is set.
 */
#include "game/world/ISoundEffects.h"

#include "game/core/Managers.h"
#include "game/world/InterfaceLink.h"

ISoundEffects* ISoundEffects::Of(engine::World& world) {
    Managers& managers = Managers::Of(world);
    const auto find = managers.Part<InterfaceLink>().sound;
    return find ? find(managers) : nullptr;
}
