/*
 * Asks the finder held in InterfaceLink for the screen; null while no finder is set.
 */
#include "game/world/IGameScreen.h"

#include "game/core/Managers.h"
#include "game/world/InterfaceLink.h"

IGameScreen* IGameScreen::Of(engine::World& world) {
    Managers& managers = Managers::Of(world);
    const auto find = managers.Part<InterfaceLink>().screen;
    return find ? find(managers) : nullptr;
}
