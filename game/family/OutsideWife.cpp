/*
 * Decides whether a mate can be taken now and keeps the shared context button in step with that.
 * The refresh can be repeated freely, as it works from the current state alone.
 */
#include "game/family/OutsideWife.h"

#include "game/core/Managers.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerManager.h"
#include "game/world/WorldContext.h"

bool OutsideWife::MateAvailable(engine::World& world) {
    const PlayerManager* player = Managers::Of(world).playerManager.get();
    return player && !WorldContext(world).InWinterScene() && player->level >= player->levelRequiredForWife &&
           player->house && !player->haveWife;
}

void OutsideWife::UpdateMateOffer(engine::World& world, bool candidateInReach) {
    using SpecialState = IGameScreen::SpecialButtonState;
    IGameScreen* screen = IGameScreen::Of(world);
    if (!screen || !screen->HasSpecialButton()) return;
    if (candidateInReach && MateAvailable(world)) {
        screen->ShowSpecialButton(SpecialState::FAMILY_CREATE);
    } else if (screen->SpecialState() == SpecialState::FAMILY_CREATE) {
        screen->HideSpecialButton();
    }
}
