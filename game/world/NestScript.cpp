/*
 * Offers the special button for sleeping while the player's body is in the trigger and curSleep is
 * below sleepEnableValue, and withdraws it on exit. The button is shared: specialButtonState tells
 * what it currently serves, so leaving hides it only in the SLEEP state.
 */
#include "game/world/NestScript.h"

#include "game/core/Managers.h"
#include "game/core/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/world/WorldContext.h"

namespace {

using SpecialState = WindowManager::SpecialButtonState;

}  // namespace

void NestScript::OnTriggerStay(engine::Collider& other) {
    WindowManager* windows = Managers::windowManager.get();
    // A button that is already showing is left alone, so another use of it is not overwritten.
    if (!WorldContext::IsPlayerBody(other) || !windows || !windows->specialButton ||
        windows->specialButton->activeSelf())
        return;
    const PlayerManager& player = *Managers::playerManager;
    if (player.curSleep < player.sleepEnableValue) {
        windows->specialButtonState = SpecialState::SLEEP;
        windows->specialButton->SetActive(true);
    }
}

void NestScript::OnTriggerExit(engine::Collider&) {
    PlayerManager* player = Managers::playerManager.get();
    if (!player || player->insideHouse || player->sleeping)
        return;
    WindowManager* windows = Managers::windowManager.get();
    if (windows && windows->specialButton && windows->specialButtonState == SpecialState::SLEEP)
        windows->specialButton->SetActive(false);
    if (player->foodHeapBillboard)
        player->foodHeapBillboard->SetActive(false);
}
