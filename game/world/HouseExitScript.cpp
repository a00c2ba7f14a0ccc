/*
 * Offers the way out while the squirrel's body is in the exit volume, through the shared special
 * button.
 */
#include "game/world/HouseExitScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/world/WorldContext.h"

namespace {

void SetSpecialButtonShown(bool shown) {
    WindowManager* windows = Managers::windowManager.get();
    if (!windows || !windows->specialButton) return;
    if (shown)
        windows->ShowSpecialButton(WindowManager::SpecialButtonState::EXIT_HOME);
    else
        windows->specialButton->Activate(false);
}

}  // namespace

void HouseExitScript::OnVolumeEnter(engine::Collider& other) {
    if (WorldContext::IsPlayerBody(other)) SetSpecialButtonShown(true);
}

void HouseExitScript::OnVolumeExit(engine::Collider& other) {
    if (!WorldContext::IsPlayerBody(other)) return;
    // Once the squirrel is outside, the shared button may already offer something else, such as
    // entering, so it is hidden only from inside.
    if (Managers::playerManager && Managers::playerManager->insideHouse) SetSpecialButtonShown(false);
}
