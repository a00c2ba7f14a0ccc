/*
 * Builds a home as one object with its furnishings and figures as children, so they move and go
 * with it. No position is set, which leaves it where the world creates objects.
 */
#include "tests/support/HomeBuilder.h"

#include <string>

#include "engine/render/MeshView.h"
#include "game/family/HouseWife.h"
#include "game/player/House.h"

namespace test {

House& BuildHome(engine::World& world, int houseId, int curFood, int maxFood) {
    auto& outside = world.CreateObject("House" + std::to_string(houseId));
    auto& house = outside.Attach<House>();
    house.houseId = houseId;
    house.curFood = curFood;
    house.maxFood = maxFood;
    auto& heap = world.CreateObject("FoodHeap", &outside.transform());
    heap.Attach<engine::MeshView>();
    auto& nest = world.CreateObject("Nest", &outside.transform()).Attach<engine::MeshView>();
    auto& kid = world.CreateObject("Kid", &outside.transform());
    // The interior goes in through SetInterior, while the mate is set by its own field below.
    house.SetInterior(&heap, &nest, &kid);
    auto& wife = world.CreateObject("Wife", &outside.transform());
    wife.Attach<HouseWife>();
    house.wifeObj = &wife;
    return house;
}

}  // namespace test
