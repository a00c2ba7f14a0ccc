#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class SceneObject;
class World;
}  // namespace engine

class AIScript;
class ItemScript;

// The objects of a scene the autoplayer heads for, by kind, in hierarchy order, inactive
// objects included. An object is listed under a kind when one of its components not pending
// destruction is of that kind's type (or derived from it), as FindComponent would find it;
// the items and creatures lists hold the first such component.
class SceneCensus {
public:
    // Clears the lists and fills them from one walk over `world`.
    void Take(const engine::World& world);

    std::vector<engine::Ref<ItemScript>> items;
    std::vector<engine::Ref<AIScript>> creatures;
    std::vector<engine::Ref<engine::SceneObject>> water, regions, goldCorns, iceCorns, snowHeaps, wives, nests, exits;

private:
    enum Kind : std::uint8_t {
        ITEM,
        CREATURE,
        WATER,
        REGION,
        GOLD_CORN,
        ICE_CORN,
        SNOW_HEAP,
        WIFE,
        NEST,
        EXIT,
        KIND_COUNT,
    };
    using Kinds = std::uint16_t;

    void Count(engine::SceneObject& object);
    // The kinds a component's type belongs to, cast for once per type and then remembered.
    Kinds KindsOf(const engine::Component& component);

    std::unordered_map<const std::type_info*, Kinds> kindsByType_;
};
