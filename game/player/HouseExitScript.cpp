#include "game/player/HouseExitScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/world/WorldContext.h"

namespace {

void SetSpecialButtonShown(engine::World& world, bool shown) {
    WindowManager* windows = Managers::Of(world).windowManager.get();
    if (!windows || !windows->specialButton) return;
    if (shown)
        windows->ShowSpecialButton(WindowManager::SpecialButtonState::EXIT_HOME);
    else
        windows->specialButton->Activate(false);
}

}  // namespace

void HouseExitScript::OnVolumeEnter(engine::Collider& other) {
    if (WorldContext(world()).IsPlayerBody(other)) SetSpecialButtonShown(world(), true);
}

void HouseExitScript::OnVolumeExit(engine::Collider& other) {
    if (!WorldContext(world()).IsPlayerBody(other)) return;
    if (Managers::Of(world()).playerManager && Managers::Of(world()).playerManager->insideHouse)
        SetSpecialButtonShown(world(), false);
}
