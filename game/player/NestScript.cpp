/*
 * Offers sleep through the HUD's special button while the player's body stays in the nest's
 * volume, and withdraws it on leaving.
 */
#include "game/player/NestScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/IGameScreen.h"
#include "game/world/WorldContext.h"

namespace {

using SpecialState = IGameScreen::SpecialButtonState;

}  // namespace

bool NestScript::MayHandleVolumeStayFrom(const engine::Collider& other) const {
    return WorldContext(world()).IsPlayerBody(other);
}

void NestScript::OnVolumeStay(engine::Collider& other) {
    IGameScreen* screen = IGameScreen::Of(world());
    // A button already on view takes precedence. Since this runs during the stay, sleep can still
    // be offered once that button goes.
    if (!WorldContext(world()).IsPlayerBody(other) || !screen || !screen->HasSpecialButton() ||
        screen->SpecialButtonShown())
        return;
    const PlayerManager& player = *Managers::Of(world()).playerManager;
    // The comparison is strict, so sleep exactly at sleepEnableValue brings no offer.
    if (player.curSleep < player.sleepEnableValue) {
        screen->ShowSpecialButton(SpecialState::SLEEP);
    }
}

void NestScript::OnVolumeExit(engine::Collider&) {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!player || player->insideHouse || player->sleeping) return;
    IGameScreen* screen = IGameScreen::Of(world());
    // Hides the button only in its SLEEP state, leaving other offers alone.
    if (screen && screen->SpecialState() == SpecialState::SLEEP) screen->HideSpecialButton();
    if (player->foodHeapBillboard) player->foodHeapBillboard->Activate(false);
}
