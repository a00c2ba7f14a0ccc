#include "game/world/NestScript.h"

#include "game/core/Managers.h"
#include "game/core/PlayerManager.h"
#include "game/world/HouseLinks.h"
#include "game/world/WorldContext.h"

void NestScript::OnTriggerStay(engine::Collider& other) {
    if (!WorldContext::IsPlayerBody(other) || HouseLinks::SpecialButtonShown())
        return;
    const PlayerManager& player = *Managers::playerManager;
    if (player.curSleep < player.sleepEnableValue)
        HouseLinks::ShowSpecialButton(HouseLinks::SLEEP);
}

void NestScript::OnTriggerExit(engine::Collider&) {
    PlayerManager* player = Managers::playerManager.get();
    if (!player || player->insideHouse || player->sleeping)
        return;
    if (HouseLinks::SpecialButtonState() == HouseLinks::SLEEP)
        HouseLinks::HideSpecialButton();
    if (player->foodHeapBillboard)
        player->foodHeapBillboard->SetActive(false);
}
