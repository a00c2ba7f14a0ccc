/*
 * Offers the drink action while a thirsty player's body stays in the volume, and takes it away
 * when that body leaves.
 */
#include "game/player/WaterScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/WorldContext.h"

using SpecialState = IGameScreen::SpecialButtonState;

bool WaterScript::MayHandleVolumeStayFrom(const engine::Collider& other) const {
    return WorldContext(world()).IsPlayerBody(other);
}

void WaterScript::OnVolumeStay(engine::Collider& other) {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    // A special button already on screen is left alone, so water does not replace another action.
    if (!player || !player->thirsty || !WorldContext(world()).IsPlayerBody(other) ||
        WorldContext(world()).SpecialButtonShown())
        return;
    WorldContext(world()).ShowSpecialButton(SpecialState::DRINK);
}

void WaterScript::OnVolumeExit(engine::Collider& other) {
    // Only the drink action is hidden here.
    if (WorldContext(world()).IsPlayerBody(other) && WorldContext(world()).SpecialButtonState() == SpecialState::DRINK)
        WorldContext(world()).HideSpecialButton();
}
