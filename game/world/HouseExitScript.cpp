#include "game/world/HouseExitScript.h"

#include "game/core/Managers.h"
#include "game/core/PlayerManager.h"
#include "game/world/HouseLinks.h"
#include "game/world/WorldContext.h"

void HouseExitScript::OnTriggerEnter(engine::Collider& other) {
    if (WorldContext::IsPlayerBody(other))
        HouseLinks::ShowSpecialButton(HouseLinks::EXIT_HOME);
}

void HouseExitScript::OnTriggerExit(engine::Collider& other) {
    if (!WorldContext::IsPlayerBody(other))
        return;
    if (Managers::playerManager && Managers::playerManager->insideHouse)
        HouseLinks::HideSpecialButton();
}
