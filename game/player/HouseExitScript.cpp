/*
 * Offers the leave action through the HUD's special button while the player's body is in the
 * trigger, and does nothing when the screen or its button is absent.
 */
#include "game/player/HouseExitScript.h"

#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/IGameScreen.h"
#include "game/world/WorldContext.h"

namespace {

void SetSpecialButtonShown(engine::World& world, bool shown) {
    IGameScreen* screen = IGameScreen::Of(world);
    if (!screen || !screen->HasSpecialButton()) return;
    if (shown)
        screen->ShowSpecialButton(IGameScreen::SpecialButtonState::EXIT_HOME);
    else
        screen->HideSpecialButton();
}

}  // namespace

void HouseExitScript::OnVolumeEnter(engine::Collider& other) {
    if (WorldContext(world()).IsPlayerBody(other)) SetSpecialButtonShown(world(), true);
}

void HouseExitScript::OnVolumeExit(engine::Collider& other) {
    if (!WorldContext(world()).IsPlayerBody(other)) return;
    // After House::Exit has cleared insideHouse, a late volume exit must not hide a button shown
    // outside, such as the entrance's.
    if (Managers::Of(world()).playerManager && Managers::Of(world()).playerManager->insideHouse)
        SetSpecialButtonShown(world(), false);
}
