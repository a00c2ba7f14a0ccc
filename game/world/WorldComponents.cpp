#include "game/world/WorldComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/world/BillBoardSprite.h"
#include "game/world/ExploreRegion.h"
#include "game/world/GoldCorn.h"
#include "game/world/House.h"
#include "game/world/HouseExitScript.h"
#include "game/world/HouseIndside.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"
#include "game/world/NestScript.h"
#include "game/world/SnowFlakesScript.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/SnowflakesScript.h"
#include "game/world/WaterScript.h"

void RegisterWorldComponents(engine::ComponentRegistry& r) {
    r.Register<House>("House");
    r.Register<ItemScript>("ItemScript");
    r.Register<SnowHeapScript>("SnowHeapScript");
    r.Register<IceCornScript>("IceCornScript");
    r.Register<GoldCorn>("GoldCorn");
    r.Register<HouseIndside>("HouseIndside");
    r.Register<HouseExitScript>("HouseExitScript");
    r.Register<NestScript>("NestScript");
    r.Register<SnowflakesScript>("SnowflakesScript");
    r.Register<SnowFlakesScript>("SnowFlakesScript");
    r.Register<ExploreRegion>("ExploreRegion");
    r.Register<WaterScript>("WaterScript");
    r.Register<BillBoardSprite>("BillBoardSprite");
}
