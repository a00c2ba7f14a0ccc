/*
 * Offers a child through the context button while the player's body stays in the mate's trigger.
 * Each stay event tests the conditions afresh and shows the button; leaving the trigger can hide
 * it again. The conditions come from the season, the managers and the home.
 */
#include "game/family/HouseWife.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerManager.h"
#include "game/player/House.h"
#include "game/world/WorldContext.h"

namespace {
using SpecialState = IGameScreen::SpecialButtonState;
}

void HouseWife::Visit(engine::FieldVisitor& v) { v.Field("enableChild", enableChild); }

// A missing player manager or home rules the offer out, but a missing child manager does not: it
// counts like stage 0.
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
    IGameScreen* screen = IGameScreen::Of(world());
    if (!screen) return;
    screen->ShowSpecialButton(SpecialState::CHILD_CREATE);
}

void HouseWife::OnVolumeExit(engine::Collider&) {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    IGameScreen* screen = IGameScreen::Of(world());
    // The button is shared, so a sleep offer on it stays, and outside a house it is left alone.
    if (!player || !screen || !player->insideHouse || screen->SpecialState() == SpecialState::SLEEP) return;
    screen->HideSpecialButton();
}
