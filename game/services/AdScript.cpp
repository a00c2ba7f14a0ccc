#include "game/services/AdScript.h"

#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"

void AdScript::Visit(engine::FieldVisitor& v) {
    v.Field("rewardedInterval", rewardedInterval);
}

void AdScript::StartRewarder() {
    const PlayerManager* player = Managers::playerManager.get();
    if (!player || !player->haveData)
        rewardedStartTimer = 0;
}
