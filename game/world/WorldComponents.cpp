/*
 * Ties component classes to the names they are registered under.
 */
#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/BillBoardSprite.h"
#include "game/world/HouseIndside.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"
#include "game/world/SnowFlakesScript.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/SnowflakesScript.h"

void RegisterWorldComponents(engine::ComponentRegistry& r) {
    r.Register<ItemScript>("ItemScript");
    r.Register<SnowHeapScript>("SnowHeapScript");
    r.Register<IceCornScript>("IceCornScript");
    r.Register<HouseIndside>("HouseIndside");
    // This class and the next differ only in the case of one letter: this one drives the snowfall,
    // the other is an empty marker. Swapping them would leave the snow without its behaviour.
    r.Register<SnowflakesScript>("SnowflakesScript");
    r.Register<SnowFlakesScript>("SnowFlakesScript");
    r.Register<BillBoardSprite>("BillBoardSprite");
}
