/*
 * Removes the region at creation when nobody is signed in; otherwise a task waits for the sign-in
 * to end and removes it if its achievement is already complete. When the player enters, it raises
 * the achievement, sends a quest event and goes.
 */
#include "game/world/ExploreRegion.h"

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/services/Achievements.h"
#include "game/services/GPScript.h"
#include "game/world/WorldContext.h"

namespace {

GPScript* Client() {
    PlayerManager* player = Managers::playerManager.get();
    return player ? player->gpScript.get() : nullptr;
}

bool SignedIn() {
    const GPScript* client = Client();
    return client && client->authenticated;
}

Achievements* LoadedAchievements() {
    Achievements* achievements = Achievements::Current();
    return achievements && achievements->achievesLoaded ? achievements : nullptr;
}

}  // namespace

void ExploreRegion::Visit(engine::FieldVisitor& v) { v.Field("achieveId", achieveId); }

void ExploreRegion::OnCreate() {
    if (!SignedIn()) {
        Remove();
        return;
    }
    StartTask(RemoveIfAchieved());
}

engine::Task ExploreRegion::RemoveIfAchieved() {
    while (!(Client() && Client()->authEnd)) co_await engine::NextFrame();
    // If the achievements are not loaded by now, the region stays and this task does not look
    // again.
    if (Achievements* achievements = LoadedAchievements()) {
        if (achievements->IsComplete(achieveId)) Remove();
    }
}

void ExploreRegion::OnVolumeEnter(engine::Collider& other) {
    // Until the achievements are loaded an entry is ignored, and a later one can still count.
    if (!WorldContext::IsPlayerBody(other) || !SignedIn() || !LoadedAchievements()) return;
    WorldContext::RaiseAchievement(AchievementsEvent::REGION_EXPLORED, achieveId);
    WorldContext::SendQuestEvent(QuestEvent::TERRITORY_EXPLORED, 0, 0);
    Remove();
}

void ExploreRegion::Remove() {
    if (!sceneObject().destroyPending()) world().Destroy(sceneObject());
}
