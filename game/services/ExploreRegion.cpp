/*
 * Removes an explorer region that has nothing left to give and otherwise reports its discovery.
 * Creation removes it for a signed-out player and starts a task that removes it if the achievement
 * is already complete. A region that stays waits for the player's body, raises the achievement and
 * quest events, and removes itself.
 */
#include "game/services/ExploreRegion.h"

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/services/Achievements.h"
#include "game/services/GPScript.h"
#include "game/world/WorldContext.h"

namespace {

GPScript* Client(engine::World& world) {
    PlayerManager* player = Managers::Of(world).playerManager.get();
    return player ? player->gpScript.get() : nullptr;
}

bool SignedIn(engine::World& world) {
    const GPScript* client = Client(world);
    return client && client->authenticated;
}

// Gives null until the achievement list has loaded, so callers never judge completion from an
// unfilled list.
Achievements* LoadedAchievements(engine::World& world) {
    Achievements* achievements = Achievements::Current(world);
    return achievements && achievements->achievesLoaded ? achievements : nullptr;
}

}  // namespace

void ExploreRegion::Visit(engine::FieldVisitor& v) { v.Field("achieveId", achieveId); }

void ExploreRegion::OnCreate() {
    if (!SignedIn(world())) {
        Remove();
        return;
    }
    StartTask(RemoveIfAchieved());
}

// Looks the client up again on each frame, as it may be absent when the region is created. If the
// list is not loaded when the wait ends, the region stays.
engine::Task ExploreRegion::RemoveIfAchieved() {
    while (!(Client(world()) && Client(world())->authEnd)) co_await engine::NextFrame();
    if (Achievements* achievements = LoadedAchievements(world())) {
        if (achievements->IsComplete(achieveId)) Remove();
    }
}

void ExploreRegion::OnVolumeEnter(engine::Collider& other) {
    if (!WorldContext(world()).IsPlayerBody(other) || !SignedIn(world()) || !LoadedAchievements(world())) return;
    WorldContext(world()).RaiseAchievement(AchievementsEvent::REGION_EXPLORED, achieveId);
    WorldContext(world()).SendQuestEvent(QuestEvent::TERRITORY_EXPLORED, 0, 0);
    Remove();
}

// The creation check, the task and the volume event can each end here; the pending test keeps the
// object from being destroyed twice.
void ExploreRegion::Remove() {
    if (!sceneObject().destroyPending()) world().Destroy(sceneObject());
}
