#include "game/family/HouseWife.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/House.h"
#include "game/world/WorldContext.h"

namespace {
using SpecialState = WindowManager::SpecialButtonState;
}

void HouseWife::Visit(engine::FieldVisitor& v) { v.Field("enableChild", enableChild); }

bool HouseWife::ChildOffered() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    const ChildManager* child = Managers::Of(world()).childManager.get();
    if (!player || WorldContext(world()).InWinterScene() || !player->haveWife || (child && child->childStage != 0) ||
        !enableChild)
        return false;
    const House* home = player->house.get();
    return home && home->HoldsShareForChild() && home->IsFamilyHome();
}

bool HouseWife::MayHandleVolumeStayFrom(const engine::Collider& other) const {
    return WorldContext(world()).IsPlayerBody(other);
}

void HouseWife::OnVolumeStay(engine::Collider& other) {
    if (!WorldContext(world()).IsPlayerBody(other) || !ChildOffered()) return;
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (!windows) return;
    windows->ShowSpecialButton(SpecialState::CHILD_CREATE);
}

void HouseWife::OnVolumeExit(engine::Collider&) {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (!player || !windows || !player->insideHouse || windows->specialButtonState == SpecialState::SLEEP) return;
    if (windows->specialButton) windows->specialButton->Activate(false);
}
