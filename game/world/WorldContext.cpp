/*
 * Gives world objects one place to ask about the player and the screen and to send events, so that
 * they need not handle a missing manager or screen themselves. Each query looks up the current
 * player or screen anew and falls back to a harmless answer when there is none: false, null, no
 * position or DISABLE.
 */
#include "game/world/WorldContext.h"

#include <limits>
#include <utility>

#include "engine/physics/Collider.h"
#include "game/core/Managers.h"
#include "game/world/IGameScreen.h"
#include "game/core/QuestInbox.h"
#include "game/world/SeasonManager.h"
#include "game/world/WorldPlayer.h"

// Only references are kept, so a context must not outlive its world or managers.
WorldContext::WorldContext(engine::World& world) : world_(world), managers_(Managers::Of(world)) {}

bool WorldContext::InWinterScene() {
    const IGameScreen* screen = IGameScreen::Of(world_);
    // Without a screen or a season manager the answer is false, the same as for another season.
    return screen && managers_.seasonManager && screen->LevelShown() == managers_.seasonManager->seasonScenes[1];
}

engine::Transform* WorldContext::Player() {
    const IWorldPlayer* player = WorldPlayer::Of(managers_);
    return player ? player->Body() : nullptr;
}

std::optional<engine::Vector3> WorldContext::PlayerPosition() {
    if (engine::Transform* player = Player()) return player->position();
    return std::nullopt;
}

bool WorldContext::IsPlayerBody(const engine::Collider& collider) {
    engine::Transform* player = Player();
    return player && collider.sceneObject().transform().IsChildOf(*player);
}

void WorldContext::SendQuestEvent(QuestEvent e, int value1, int value2) {
    QuestInbox::Of(world_).Sent.Raise(e, value1, value2);
}

void WorldContext::RaiseAchievement(AchievementsEvent e, std::any value1) {
    // With no player registered the achievement is dropped, not stored for later.
    if (IWorldPlayer* player = WorldPlayer::Of(managers_)) player->TellAchievement(e, std::move(value1));
}

float WorldContext::DistanceToPlayer(const engine::Vector3& point) {
    if (auto player = PlayerPosition()) return engine::Distance(point, *player);
    // The largest float makes a range test such as "distance < 5" fail, so a missing player never
    // counts as near.
    return std::numeric_limits<float>::max();
}

void WorldContext::ShowSpecialButton(IGameScreen::SpecialButtonState state) {
    if (IGameScreen* screen = IGameScreen::Of(world_)) screen->ShowSpecialButton(state);
}

void WorldContext::HideSpecialButton() {
    if (IGameScreen* screen = IGameScreen::Of(world_)) screen->HideSpecialButton();
}

bool WorldContext::SpecialButtonShown() {
    const IGameScreen* screen = IGameScreen::Of(world_);
    return screen && screen->SpecialButtonShown();
}

IGameScreen::SpecialButtonState WorldContext::SpecialButtonState() {
    const IGameScreen* screen = IGameScreen::Of(world_);
    return screen ? screen->SpecialState() : IGameScreen::SpecialButtonState::DISABLE;
}
