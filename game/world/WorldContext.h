#pragma once

#include <any>
#include <optional>

#include "engine/core/Math.h"
#include "game/core/AchievementsEvent.h"
#include "game/core/Managers.h"
#include "game/core/QuestEvent.h"
#include "game/world/IGameScreen.h"

namespace engine {
class World;
class Collider;
class Transform;
}  // namespace engine

// What the world's objects ask about the running game: the level shown, the squirrel, and
// where gameplay events go.
class WorldContext {
public:
    explicit WorldContext(engine::World& world);
    explicit WorldContext(Managers& managers) : world_(managers.world()), managers_(managers) {}

    // The level shown is the winter scene (second season scene).
    bool InWinterScene();
    // The squirrel's transform; null before the player is bound.
    engine::Transform* Player();
    std::optional<engine::Vector3> PlayerPosition();
    // The collider belongs to the squirrel's object or one of its children.
    bool IsPlayerBody(const engine::Collider& collider);
    // Distance from `point` to the squirrel; the largest float before the player is bound.
    float DistanceToPlayer(const engine::Vector3& point);
    void SendQuestEvent(QuestEvent e, int value1, int value2);
    // The context button: its state (its icon's index) and whether it shows.
    void ShowSpecialButton(IGameScreen::SpecialButtonState state);
    void HideSpecialButton();
    bool SpecialButtonShown();
    IGameScreen::SpecialButtonState SpecialButtonState();
    void RaiseAchievement(AchievementsEvent e, std::any value1 = {});

private:
    engine::World& world_;
    Managers& managers_;
};
