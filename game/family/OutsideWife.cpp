#include "game/family/OutsideWife.h"

#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/world/WorldContext.h"

bool OutsideWife::MateAvailable(engine::World& world) {
    const PlayerManager* player = Managers::Of(world).playerManager.get();
    return player && !WorldContext(world).InWinterScene() && player->level >= player->levelRequiredForWife &&
           player->house && !player->haveWife;
}

void OutsideWife::UpdateMateOffer(engine::World& world, bool candidateInReach) {
    using SpecialState = WindowManager::SpecialButtonState;
    WindowManager* windows = Managers::Of(world).windowManager.get();
    if (!windows || !windows->specialButton) return;
    if (candidateInReach && MateAvailable(world)) {
        windows->ShowSpecialButton(SpecialState::FAMILY_CREATE);
    } else if (windows->specialButtonState == SpecialState::FAMILY_CREATE) {
        windows->specialButton->Activate(false);
    }
}
