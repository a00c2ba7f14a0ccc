/*
 * Sorts the world's objects into lists by the components they carry, in one walk instead of one
 * search per type. Take empties the lists and passes each object to Count, which merges the kind
 * bits of its components and files it. KindsOf remembers the bits per component type across calls,
 * so the dynamic casts run once for a type.
 */
#include "game/autoplay/SceneCensus.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/creatures/AIScript.h"
#include "game/family/OutsideWife.h"
#include "game/player/GoldCorn.h"
#include "game/player/HouseExitScript.h"
#include "game/player/NestScript.h"
#include "game/player/WaterScript.h"
#include "game/services/ExploreRegion.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"
#include "game/world/SnowHeapScript.h"

namespace {

template <class T>
std::uint16_t Bit(const engine::Component& component, int kind) {
    // Derived classes match too. A kind of 3 gives the mask 8, and kinds must stay below 16 to
    // fit.
    return dynamic_cast<const T*>(&component) ? static_cast<std::uint16_t>(1u << kind) : 0;
}

}  // namespace

void SceneCensus::Take(const engine::World& world) {
    items.clear();
    creatures.clear();
    for (auto* list : {&water, &regions, &goldCorns, &iceCorns, &snowHeaps, &wives, &nests, &exits}) list->clear();
    world.ForEachObject(true, [this](const engine::SceneObject& object) {
        // The lists hold references to non-const objects.
        Count(const_cast<engine::SceneObject&>(object));
        return true;
    });
}

void SceneCensus::Count(engine::SceneObject& object) {
    Kinds found = 0;
    ItemScript* item = nullptr;
    AIScript* creature = nullptr;
    for (const auto& c : object.components()) {
        // A component about to be destroyed must not put its object in a list.
        if (c->destroyPending()) continue;
        const Kinds kinds = KindsOf(*c);
        if (!kinds) continue;
        // The bit comes from a dynamic_cast, which makes this static_cast valid. The first item on
        // an object wins.
        if ((kinds & (1u << ITEM)) && !item) item = static_cast<ItemScript*>(c.get());
        if ((kinds & (1u << CREATURE)) && !creature) creature = static_cast<AIScript*>(c.get());
        found |= kinds;
    }
    if (!found) return;
    if (item) items.emplace_back(item);
    if (creature) creatures.emplace_back(creature);
    const std::pair<Kind, std::vector<engine::Ref<engine::SceneObject>>*> lists[] = {
        {WATER, &water},         {REGION, &regions}, {GOLD_CORN, &goldCorns}, {ICE_CORN, &iceCorns},
        {SNOW_HEAP, &snowHeaps}, {WIFE, &wives},     {NEST, &nests},          {EXIT, &exits},
    };
    // An object can enter several lists, but each one once, even with two components of that kind.
    for (const auto& [kind, list] : lists) {
        if (found & (1u << kind)) list->emplace_back(&object);
    }
}

SceneCensus::Kinds SceneCensus::KindsOf(const engine::Component& component) {
    const std::type_info* type = &typeid(component);
    // A result of 0 is cached as well, so uninteresting types also cost one lookup.
    if (auto it = kindsByType_.find(type); it != kindsByType_.end()) return it->second;
    const Kinds kinds = Bit<ItemScript>(component, ITEM) | Bit<AIScript>(component, CREATURE) |
                        Bit<WaterScript>(component, WATER) | Bit<ExploreRegion>(component, REGION) |
                        Bit<GoldCorn>(component, GOLD_CORN) | Bit<IceCornScript>(component, ICE_CORN) |
                        Bit<SnowHeapScript>(component, SNOW_HEAP) | Bit<OutsideWife>(component, WIFE) |
                        Bit<NestScript>(component, NEST) | Bit<HouseExitScript>(component, EXIT);
    kindsByType_.emplace(type, kinds);
    return kinds;
}
