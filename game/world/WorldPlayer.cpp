#include "game/world/WorldPlayer.h"

#include "game/core/ComponentViews.h"
#include "game/core/Managers.h"

IWorldPlayer* WorldPlayer::Of(Managers& managers) {
    return ComponentViews<IWorldPlayer>::Of(managers).Find(managers.playerManager);
}

IWorldPlayer* WorldPlayer::Of(engine::World& world) { return Of(Managers::Of(world)); }
