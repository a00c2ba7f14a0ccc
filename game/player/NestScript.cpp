#include "game/player/NestScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/world/WorldContext.h"

namespace {

using SpecialState = WindowManager::SpecialButtonState;

}  // namespace

bool NestScript::MayHandleVolumeStayFrom(const engine::Collider& other) const {
    return WorldContext(world()).IsPlayerBody(other);
}

void NestScript::OnVolumeStay(engine::Collider& other) {
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (!WorldContext(world()).IsPlayerBody(other) || !windows || !windows->specialButton ||
        windows->specialButton->activeFlag())
        return;
    const PlayerManager& player = *Managers::Of(world()).playerManager;
    if (player.curSleep < player.sleepEnableValue) {
        windows->ShowSpecialButton(SpecialState::SLEEP);
    }
}

void NestScript::OnVolumeExit(engine::Collider&) {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!player || player->insideHouse || player->sleeping) return;
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (windows && windows->specialButton && windows->specialButtonState == SpecialState::SLEEP)
        windows->specialButton->Activate(false);
    if (player->foodHeapBillboard) player->foodHeapBillboard->Activate(false);
}
