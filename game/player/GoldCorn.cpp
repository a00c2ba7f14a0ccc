/*
 * Lets a golden acorn be collected once: UpdatePresence switches the object on or off, each
 * activation starts the once-a-second distance check, and a touch by the player's body leads to
 * PickUp. isPiked ties these together, since it blocks both a second pick-up and a later return.
 */
#include "game/player/GoldCorn.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/AchievementEvents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/CollectibleLook.h"
#include "game/world/WorldContext.h"

void GoldCorn::Visit(engine::FieldVisitor& v) {
    v.Field("isPiked", isPiked);
    v.Field("spawnRadius", spawnRadius);
}

void GoldCorn::UpdatePresence(bool signedIn, int collected) {
    // With kMaxCollected at 30, a count of 29 still leaves an uncollected acorn present, and 30
    // removes it.
    sceneObject().Activate(signedIn && !isPiked && collected < kMaxCollected);
}

void GoldCorn::OnCreate() {
    _mesh = CollectibleLook::FindMesh(*this);
    _halo = CollectibleLook::FindHalo(*this);
}

void GoldCorn::OnActivate() {
    // Tasks end with the object; presence may switch it off and on again.
    StartTask(Visibility());
}

engine::Task GoldCorn::Visibility() {
    for (;;) {
        if (WorldContext(world()).DistanceToPlayer(transform().position()) > static_cast<float>(spawnRadius)) {
            CollectibleLook::Show(_mesh.get(), false);
            CollectibleLook::Show(_halo.get(), false);
        } else if (!CollectibleLook::Shown(_mesh.get())) {
            CollectibleLook::Show(_mesh.get(), true);
            CollectibleLook::Show(_halo.get(), true);
        }
        co_await engine::Seconds(1);
    }
}

void GoldCorn::OnVolumeEnter(engine::Collider& other) {
    if (!isPiked && WorldContext(world()).IsPlayerBody(other)) PickUp();
}

void GoldCorn::PickUp() {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    // Without a player manager nothing has changed yet, so the acorn stays and a later touch can
    // still collect it.
    if (!player) return;
    const PlayerScript* script = player->playerScript.get();
    CollectibleLook::PlayPickUp(world(), script ? script->goldCornParticle.get() : nullptr);
    player->curGoldCorns += 1;
    AchievementEvents::Of(world()).Happened.Raise(AchievementsEvent::GOLD_CORN, {});
    WorldContext(world()).SendQuestEvent(QuestEvent::GOLD_CORN_FINDED, 0, 0);
    player->ExpGain(player->expForGoldCorn);
    // Set before the object goes off, so that a further touch or UpdatePresence finds the acorn
    // already collected.
    isPiked = true;
    sceneObject().Activate(false);
}
