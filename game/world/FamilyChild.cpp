#include "game/world/FamilyChild.h"

#include "game/core/ComponentViews.h"
#include "game/core/Managers.h"

IFamilyChild* FamilyChild::Of(Managers& managers) {
    return ComponentViews<IFamilyChild>::Of(managers).Find(managers.childManager);
}

IFamilyChild* FamilyChild::Of(engine::World& world) { return Of(Managers::Of(world)); }
