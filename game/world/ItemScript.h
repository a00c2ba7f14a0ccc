#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/world/IPickeable.h"
#include "game/core/ManagersRef.h"

namespace engine {
class BoxCollider;
class MeshView;
}  // namespace engine

// A berry, mushroom, acorn, poisonous food or branch. It is present only near the player:
// it grows in at its home position when a spawn roll succeeds and shrinks away beyond the
// item spawn radius. In the winter scene food that has been taken stays away.
class ItemScript : public engine::Component, public IPickeable {
public:
    // Values below 10 are wholesome food.
    enum class ItemResource : int { BERRY = 0, MUSHROOM = 1, CORN = 2, BAD_FOOD = 10, BRANCH = 11 };
    enum class ItemState : int { IDLE = 0, SPAWNING = 1, DISABLED = 2 };

    ItemResource itemId = ItemResource::BERRY;
    bool isFood = true;
    int quality = 10;
    int points = 10;
    float spawnChance = 0.5f;
    float spawnInterval = 10;
    float pickScale = 1;
    engine::Vector3 pickRotateOverride{0};
    bool isBurried = false;
    bool isExisted = true;
    bool respawned = false;
    engine::Ref<engine::MeshView> _mesh;

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    // Starts the waiting routine.
    void OnFirstFrame() override;

    // Into the player's mouth slot.
    void Pick() override;
    // Into the child's mouth slot.
    void ChildPick();
    // Onto the ground at the player's feet.
    void Drop() override;
    // Eaten, stored or used: away for spawnInterval, then it rolls again.
    void Respawn(bool eating);
    void Activate();

    ItemState state() const { return state_; }
    bool IsWholesome() const { return static_cast<int>(itemId) < 10; }

private:
    ManagersRef managers_;
    engine::Task WaitForLoad();
    engine::Task Disabled(float pause, bool eating);
    engine::Task Spawning();
    engine::Task Idle();

    // Moves to `next`, whose routine becomes the only one acting on this item.
    void Enter(ItemState next, engine::Task routine);
    bool Current(unsigned routine) const { return routine == routine_; }
    bool RollSucceeds();
    // Back under the player's drop slot, if there is one.
    void DropToSlot();
    // Without a bound player nothing is within or beyond the radius.
    bool PlayerWithin(const engine::Vector3& from) const;
    bool PlayerBeyond(const engine::Vector3& from) const;
    void SetUniformScale(float s);
    void SetColliderEnabled(bool enabled);
    void SetMeshShown(bool shown);
    bool MeshShown() const;
    bool TryBury();

    engine::Ref<engine::BoxCollider> _collider;
    float baseScale = 1;
    engine::Vector3 spawnCenter{0};
    engine::Vector3 spawnRot{0};
    ItemState state_ = ItemState::IDLE;
    unsigned routine_ = 0;
};
