#include "game/family/OutsideWife.h"

#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/world/WorldContext.h"

bool OutsideWife::MateAvailable() {
    const PlayerManager* player = Managers::playerManager.get();
    return player && !WorldContext::InWinterScene() && player->level >= player->levelRequiredForWife && player->house &&
           !player->haveWife;
}

void OutsideWife::UpdateMateOffer(bool candidateInReach) {
    using SpecialState = WindowManager::SpecialButtonState;
    WindowManager* windows = Managers::windowManager.get();
    if (!windows || !windows->specialButton) return;
    if (candidateInReach && MateAvailable()) {
        windows->ShowSpecialButton(SpecialState::FAMILY_CREATE);
    } else if (windows->specialButtonState == SpecialState::FAMILY_CREATE) {
        windows->specialButton->Activate(false);
    }
}
