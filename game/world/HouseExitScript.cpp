#include "game/world/HouseExitScript.h"

#include "game/core/Managers.h"
#include "game/core/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/world/WorldContext.h"

namespace {

void SetSpecialButtonShown(bool shown) {
    WindowManager* windows = Managers::windowManager.get();
    if (!windows || !windows->specialButton)
        return;
    if (shown)
        windows->specialButtonState = WindowManager::SpecialButtonState::EXIT_HOME;
    windows->specialButton->SetActive(shown);
}

}  // namespace

void HouseExitScript::OnTriggerEnter(engine::Collider& other) {
    if (WorldContext::IsPlayerBody(other))
        SetSpecialButtonShown(true);
}

void HouseExitScript::OnTriggerExit(engine::Collider& other) {
    if (!WorldContext::IsPlayerBody(other))
        return;
    if (Managers::playerManager && Managers::playerManager->insideHouse)
        SetSpecialButtonShown(false);
}
