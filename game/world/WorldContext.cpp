#include "game/world/WorldContext.h"

#include "engine/physics/Collider.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/Achievements.h"
#include "game/world/SeasonManager.h"

bool WorldContext::InWinterScene() {
    return Managers::windowManager && Managers::seasonManager &&
           Managers::windowManager->levelName == Managers::seasonManager->seasonScenes[1];
}

engine::Transform* WorldContext::Player() {
    PlayerManager* player = Managers::playerManager.get();
    if (!player || !player->playerScript)
        return nullptr;
    return &player->playerScript->transform();
}

std::optional<engine::Vector3> WorldContext::PlayerPosition() {
    if (engine::Transform* player = Player())
        return player->position();
    return std::nullopt;
}

bool WorldContext::IsPlayerBody(const engine::Collider& collider) {
    engine::Transform* player = Player();
    return player && collider.sceneObject().transform().IsChildOf(*player);
}

void WorldContext::SendQuestEvent(QuestEvent e, int value1, int value2) {
    QuestManager* quests = Managers::questManager.get();
    if (quests && quests->questSpawner)
        quests->questSpawner->SendQuestEvent(e, value1, value2);
}

void WorldContext::RaiseAchievement(AchievementsEvent e) {
    PlayerManager* player = Managers::playerManager.get();
    if (player && player->achieveEventAction) {
        player->achieveEventAction(e, {}, {});
    } else if (!player) {
        Achievements::EventAction(e);
    }
}
