/*
 * Runs a collectable item as a cycle of coroutines: Disabled shrinks it away and waits for the
 * player and a spawn roll, Spawning grows it at home, and Idle watches until the player has gone
 * too far, after which Disabled follows again. The first round starts from WaitForLoad, once the
 * saved flags are in. Enter switches the state and raises routine_; a routine remembers the number
 * it began with and quits after a wait if the number has moved on, so an outdated routine stops
 * steering the item.
 */
#include "game/world/ItemScript.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshView.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/world/FamilyChild.h"
#include "game/world/ItemManager.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/WorldContext.h"
#include "game/world/WorldPlayer.h"

namespace {
constexpr double kGrowStep = 0.01;
constexpr double kPresenceCheck = 1;
constexpr double kLoadCheck = 0.1;
constexpr float kScaleStep = 0.05f;
constexpr float kChildEatScaleStep = 0.01f;

// Size of a food item in the child's mouth; full size without a child manager.
float ChildPickScale(engine::World& world) {
    const IFamilyChild* child = FamilyChild::Of(world);
    return child ? child->PickScale() : 1.0f;
}
}  // namespace

void ItemScript::Visit(engine::FieldVisitor& v) {
    v.Field("itemId", itemId);
    v.Field("isFood", isFood);
    v.Field("quality", quality);
    v.Field("points", points);
    v.Field("spawnChance", spawnChance);
    v.Field("spawnInterval", spawnInterval);
    v.Field("pickScale", pickScale);
    v.Field("pickRotateOverride", pickRotateOverride);
    v.Field("isBurried", isBurried);
    v.Field("isExisted", isExisted);
    v.Field("respawned", respawned);
    v.Field("_mesh", _mesh);
}

void ItemScript::OnCreate() {
    // Only x is read: SetUniformScale later writes one value to all axes, so the item is taken to
    // be scaled evenly.
    baseScale = transform().scale().x;
    spawnCenter = transform().position();
    spawnRot = transform().euler();
    if (!_mesh) _mesh = FindInChildren<engine::MeshView>(true);
    _collider = FindComponent<engine::BoxCollider>();
    if (!_collider) _collider = FindInChildren<engine::BoxCollider>(true);
    SetMeshShown(false);
}

void ItemScript::OnFirstFrame() {
    // Not at creation: an item loaded with a scene must not bury itself or read its existence
    // flag before the scene-load notification, when the winter list is built and the saved
    // flags are applied. A loaded scene's objects are created and notified in one go, and
    // their first frame comes after.
    ++routine_;
    StartTask(WaitForLoad());
}

// The state does not change here: an Idle routine already running goes on while the item is
// carried, measuring from the item's current position and not from home.
void ItemScript::Pick() {
    SetColliderEnabled(false);
    const IWorldPlayer* player = WorldPlayer::Of(managers_.Of(*this));
    engine::Transform* slot = player ? player->PickSlot() : nullptr;
    if (!slot) return;
    transform().Reparent(slot);
    transform().SetPosition(slot->position());
    transform().SetEuler(pickRotateOverride);
    SetUniformScale(pickScale);
}

void ItemScript::ChildPick() {
    SetColliderEnabled(false);
    const IFamilyChild* child = FamilyChild::Of(managers_.Of(*this));
    if (engine::Transform* slot = child ? child->PickSlot() : nullptr) transform().SetPosition(slot->position());
    transform().SetEuler(pickRotateOverride);
    SetUniformScale(ChildPickScale(world()));
}

void ItemScript::Drop() {
    SetColliderEnabled(true);
    DropToSlot();
    if (engine::Transform* body = WorldContext(managers_.Of(*this)).Player())
        transform().SetPosition(body->position() + 0.1f * body->up());
    SetUniformScale(baseScale);
}

void ItemScript::Respawn(bool eating) {
    isExisted = false;
    // Cleared so that the next appearance has to pass the roll again. With isExisted cleared too,
    // food in the winter scene makes Disabled end without a spawn.
    respawned = false;
    DropToSlot();
    Enter(ItemState::DISABLED, Disabled(spawnInterval, eating));
}

void ItemScript::DropToSlot() {
    const IWorldPlayer* player = WorldPlayer::Of(managers_.Of(*this));
    if (engine::Transform* slot = player ? player->DropSlot() : nullptr) transform().Reparent(slot);
}

void ItemScript::Activate() { Enter(ItemState::DISABLED, Disabled(0, false)); }

// The caller has already built `routine` when routine_ goes up here, so this counts on a task's
// body not running before StartTask: the body then reads the new number, and older routines find
// theirs outdated.
void ItemScript::Enter(ItemState next, engine::Task routine) {
    state_ = next;
    ++routine_;
    StartTask(std::move(routine));
}

engine::Task ItemScript::WaitForLoad() {
    const unsigned self = routine_;
    while (!ItemManager::LoadComplete(world())) {
        co_await engine::Seconds(kLoadCheck);
        if (!Current(self)) co_return;
    }
    SetMeshShown(true);
    // Once buried, the item runs no routine of its own until Activate or Respawn starts one.
    if (isBurried && isExisted && TryBury()) co_return;
    Enter(ItemState::DISABLED, Disabled(0, false));
}

bool ItemScript::TryBury() {
    SnowHeapScript* heap = nullptr;
    if (engine::Transform* parent = transform().parent()) {
        // The heap may sit on the parent itself or among the parent's children; an item without a
        // parent cannot be buried.
        heap = parent->sceneObject().FindComponent<SnowHeapScript>();
        if (!heap) heap = parent->sceneObject().FindInChildren<SnowHeapScript>();
    }
    if (!heap) return false;
    heap->Activate(sceneObject());
    return true;
}

engine::Task ItemScript::Disabled(float pause, bool eating) {
    const unsigned self = routine_;
    SetColliderEnabled(false);
    // An item being eaten starts from its size in the child's mouth and shrinks by 0.01 a step,
    // about 100 steps from size 1; otherwise steps of 0.05 take about 20.
    float s = eating ? ChildPickScale(world()) : baseScale;
    const float step = eating ? kChildEatScaleStep : kScaleStep;
    if (MeshShown()) {
        while (s > 0) {
            s = std::max(s - step, 0.0f);
            SetUniformScale(s);
            co_await engine::Seconds(kGrowStep);
            if (!Current(self)) co_return;
        }
    }
    SetMeshShown(false);
    if (pause != 0) {
        co_await engine::Seconds(pause);
        if (!Current(self)) co_return;
    }
    for (;;) {
        if (state_ != ItemState::DISABLED) co_return;
        if (PlayerWithin(spawnCenter)) {
            if (isFood && WorldContext(managers_.Of(*this)).InWinterScene()) {
                // Winter food takes no roll: it appears if it still exists, otherwise the routine
                // ends here and does not retry.
                if (isExisted) break;
                co_return;
            }
            if (RollSucceeds() || respawned) break;
            // A failed roll waits spawnInterval and then the presence check below as well: 10 + 1
            // = 11 s by default before the next try.
            co_await engine::Seconds(spawnInterval);
            if (!Current(self)) co_return;
        }
        co_await engine::Seconds(kPresenceCheck);
        if (!Current(self)) co_return;
    }
    // Until Idle or Respawn clears this, a restarted Disabled routine brings the item back
    // whatever the roll says.
    respawned = true;
    Enter(ItemState::SPAWNING, Spawning());
}

bool ItemScript::RollSucceeds() {
    const float r = random().value();
    const IWorldPlayer* player = WorldPlayer::Of(managers_.Of(*this));
    if (!player) engine::ThrowDeadReference("IWorldPlayer", false);
    // With spawnChance 0.5 and a bonus of 0.1, a draw below 0.6 succeeds. BAD_FOOD and BRANCH (10
    // and 11) take the branch bonus.
    const float bonus = IsWholesome() ? player->FoodChanceBonus() : player->BranchChanceBonus();
    return r < spawnChance + bonus;
}

engine::Task ItemScript::Spawning() {
    const unsigned self = routine_;
    // Scaled to zero before the mesh is shown, or the item could flash at its old size. The home
    // position is set again because a dropped item lies elsewhere.
    SetUniformScale(0);
    SetMeshShown(true);
    transform().SetPosition(spawnCenter);
    transform().SetEuler(spawnRot);
    float s = 0;
    while (s < baseScale) {
        s += kScaleStep;
        SetUniformScale(s);
        co_await engine::Seconds(kGrowStep);
        if (!Current(self)) co_return;
    }
    SetColliderEnabled(true);
    Enter(ItemState::IDLE, Idle());
}

engine::Task ItemScript::Idle() {
    const unsigned self = routine_;
    for (;;) {
        if (state_ != ItemState::IDLE) co_return;
        // Measured from where the item lies now, while Disabled measures from home: an item
        // dropped far away vanishes there and returns only when the player is near its home.
        if (PlayerBeyond(transform().position())) {
            respawned = false;
            Enter(ItemState::DISABLED, Disabled(0, false));
            co_return;
        }
        co_await engine::Seconds(kPresenceCheck);
        if (!Current(self)) co_return;
    }
}

bool ItemScript::PlayerWithin(const engine::Vector3& from) const {
    const IWorldPlayer* player = WorldPlayer::Of(managers_.Of(*this));
    const engine::Transform* body = player ? player->Body() : nullptr;
    // This test and the one in PlayerBeyond are both strict, so at exactly the radius neither
    // holds and the item stays as it is.
    return body && engine::Distance(from, body->position()) < player->ItemSpawnRadius();
}

bool ItemScript::PlayerBeyond(const engine::Vector3& from) const {
    const IWorldPlayer* player = WorldPlayer::Of(managers_.Of(*this));
    const engine::Transform* body = player ? player->Body() : nullptr;
    return body && engine::Distance(from, body->position()) > player->ItemSpawnRadius();
}

void ItemScript::SetUniformScale(float s) { transform().SetScale(engine::Vector3(s)); }

void ItemScript::SetColliderEnabled(bool enabled) {
    if (_collider) _collider->SetEnabled(enabled);
}

void ItemScript::SetMeshShown(bool shown) {
    if (_mesh) _mesh->SetEnabled(shown);
}

bool ItemScript::MeshShown() const { return _mesh && _mesh->enabled(); }
