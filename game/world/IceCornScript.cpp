/*
 * Keeps an ice acorn's mesh hidden and its collider off until loading is complete, then hands it
 * to a snow heap or activates it directly. Two tasks check once a second: Glow measures the
 * distance to the squirrel and switches the halo, and Visibility applies that distance to the
 * mesh. Only an activated acorn can be picked up.
 */
#include "game/world/IceCornScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/AchievementEvents.h"
#include "game/core/Managers.h"
#include "game/world/CollectibleLook.h"
#include "game/world/ItemManager.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/WorldContext.h"
#include "game/world/WorldPlayer.h"

void IceCornScript::Visit(engine::FieldVisitor& v) {
    v.Field("isPicked", isPicked);
    v.Field("isBurried", isBurried);
    v.Field("spawnRadius", spawnRadius);
}

void IceCornScript::OnCreate() {
    _mesh = CollectibleLook::FindMesh(*this);
    CollectibleLook::Show(_mesh.get(), false);
    _halo = CollectibleLook::FindHalo(*this);
    _collider = FindComponent<engine::Collider>();
    if (_collider) _collider->SetEnabled(false);
}

void IceCornScript::OnFirstFrame() {
    // Not at creation: the load flag may already be up from an earlier scene, and this
    // scene's collected flags are applied by its load notification, which comes after the
    // objects are created and before their first frame.
    StartTask(WaitForLoad());
}

engine::Task IceCornScript::WaitForLoad() {
    while (!ItemManager::LoadComplete(world())) co_await engine::Seconds(0.1);
    // Tested after the wait, when the loaded flag is in place; a collected acorn leaves before any
    // glow starts.
    if (isPicked) {
        sceneObject().Activate(false);
        co_return;
    }
    // The glow also runs for an acorn under a heap, while its mesh and collider wait for Activate.
    StartGlow();
    SnowHeapScript* heap = isBurried ? FindHeap() : nullptr;
    if (heap)
        heap->Activate(sceneObject());
    else
        Activate();
}

SnowHeapScript* IceCornScript::FindHeap() const {
    engine::Transform* parent = transform().parent();
    if (!parent) return nullptr;
    if (auto* heap = parent->sceneObject().FindComponent<SnowHeapScript>()) return heap;
    for (SnowHeapScript* heap : parent->sceneObject().FindAllInChildren<SnowHeapScript>(false)) {
        // A heap being dug or covering another item is passed over; one already covering this
        // acorn is accepted.
        const engine::SceneObject* covered = heap->buriedItem.get();
        if (!heap->digging() && (!covered || covered == &sceneObject())) return heap;
    }
    return nullptr;
}

void IceCornScript::Activate() {
    // A second call would start a second Visibility loop.
    if (activated_ || isPicked) return;
    activated_ = true;
    if (_collider) _collider->SetEnabled(true);
    StartTask(Visibility());
}

void IceCornScript::StartGlow() {
    if (glowing_) return;
    glowing_ = true;
    StartTask(Glow());
}

engine::Task IceCornScript::Glow() {
    for (;;) {
        distance = WorldContext(world()).DistanceToPlayer(transform().position());
        if (distance > static_cast<float>(spawnRadius))
            CollectibleLook::Show(_halo.get(), false);
        else if (!CollectibleLook::Shown(_halo.get()))
            CollectibleLook::Show(_halo.get(), true);
        co_await engine::Seconds(1);
    }
}

engine::Task IceCornScript::Visibility() {
    for (;;) {
        // Uses the distance Glow stored: with a radius of 120, the mesh shows at 120 and hides
        // beyond it.
        if (distance > static_cast<float>(spawnRadius))
            CollectibleLook::Show(_mesh.get(), false);
        else if (!CollectibleLook::Shown(_mesh.get()))
            CollectibleLook::Show(_mesh.get(), true);
        co_await engine::Seconds(1);
    }
}

void IceCornScript::OnVolumeEnter(engine::Collider& other) {
    if (activated_ && !isPicked && WorldContext(world()).IsPlayerBody(other)) PickUp();
}

void IceCornScript::PickUp() {
    IWorldPlayer* player = WorldPlayer::Of(world());
    ItemManager* items = Managers::Of(world()).itemManager.get();
    // Checked before anything is counted, so a failed lookup leaves the acorn collectable.
    if (!player || !items) return;
    CollectibleLook::PlayPickUp(world(), player->IceCornParticle());
    items->curIceCorns += 1;
    WorldContext(world()).SendQuestEvent(QuestEvent::ICE_CORN_FINDED, 0, 0);
    AchievementEvents::Of(world()).Happened.Raise(AchievementsEvent::ICE_CORN, {});
    player->ExpGain(player->ExpForFind());
    // From here OnVolumeEnter ignores further contacts, so the acorn counts once.
    isPicked = true;
    sceneObject().Activate(false);
}
