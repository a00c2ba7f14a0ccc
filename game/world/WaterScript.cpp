/*
 * Offers the drink button while a thirsty player is in the water and takes it back on leaving.
 */
#include "game/world/WaterScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/WorldContext.h"

using SpecialState = WindowManager::SpecialButtonState;

bool WaterScript::MayHandleVolumeStayFrom(const engine::Collider& other) const {
    return WorldContext::IsPlayerBody(other);
}

void WaterScript::OnVolumeStay(engine::Collider& other) {
    const PlayerManager* player = Managers::playerManager.get();
    // This runs repeatedly during contact, so a button already showing, whatever its action, is
    // left alone.
    if (!player || !player->thirsty || !WorldContext::IsPlayerBody(other) || WorldContext::SpecialButtonShown()) return;
    WorldContext::ShowSpecialButton(SpecialState::DRINK);
}

void WaterScript::OnVolumeExit(engine::Collider& other) {
    // Only a drink button is hidden; one showing another action stays.
    if (WorldContext::IsPlayerBody(other) && WorldContext::SpecialButtonState() == SpecialState::DRINK)
        WorldContext::HideSpecialButton();
}
