#pragma once

#include <any>

#include "game/core/AchievementsEvent.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class SnowHeapScript;

// The squirrel as the world's objects see it: its body and carrying slots, the reach and
// chances of the items, the season clock's questions, and what a find gives it. The player
// manager answers; WorldPlayer::Of finds the one the world's Managers registered. Returned
// pointers are owned by the scene and valid until the end of the frame.
class IWorldPlayer {
public:
    virtual ~IWorldPlayer() = default;

    // The squirrel's transform; null before the player script is bound.
    virtual engine::Transform* Body() const = 0;
    // Where a picked item is held and where a dropped one is put back; null when missing.
    virtual engine::Transform* PickSlot() const = 0;
    virtual engine::Transform* DropSlot() const = 0;
    virtual float ItemSpawnRadius() const = 0;
    // The skins' bonus to an item's spawn chance.
    virtual float FoodChanceBonus() const = 0;
    virtual float BranchChanceBonus() const = 0;
    virtual float DiggingSpeed() const = 0;
    virtual int Level() const = 0;
    // This run's load step has finished.
    virtual bool DataLoadComplete() const = 0;
    virtual bool InsideHouse() const = 0;
    // The snow heap the squirrel stands at, which its dig button digs; null for none, and
    // always null before the player script is bound (setting it then does nothing).
    virtual SnowHeapScript* SnowHeapInReach() const = 0;
    virtual void SetSnowHeapInReach(SnowHeapScript* heap) = 0;
    // The particle played on the squirrel when it picks up an ice acorn; null when missing.
    virtual engine::ParticleSystem* IceCornParticle() const = 0;
    // The experience a found acorn gives.
    virtual int ExpForFind() const = 0;
    virtual void ExpGain(int amount) = 0;
    virtual void SaveGame() = 0;
    // An achievement event, to where the player manager sends them.
    virtual void TellAchievement(AchievementsEvent e, std::any value1) = 0;
};
