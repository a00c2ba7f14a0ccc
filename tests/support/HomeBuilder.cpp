#include "tests/support/HomeBuilder.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/family/HouseWife.h"
#include "game/world/House.h"

namespace test {

House& BuildHome(engine::World& world, int houseId, int curFood, int maxFood) {
    auto& outside = world.CreateGameObject("House" + std::to_string(houseId));
    auto& house = outside.AddComponent<House>();
    house.houseId = houseId;
    house.curFood = curFood;
    house.maxFood = maxFood;
    auto& heap = world.CreateGameObject("FoodHeap", &outside.transform());
    heap.AddComponent<engine::MeshRenderer>();
    auto& nest =
        world.CreateGameObject("Nest", &outside.transform()).AddComponent<engine::MeshRenderer>();
    auto& kid = world.CreateGameObject("Kid", &outside.transform());
    house.SetInterior(&heap, &nest, &kid);
    auto& wife = world.CreateGameObject("Wife", &outside.transform());
    wife.AddComponent<HouseWife>();
    house.wifeObj = &wife;
    return house;
}

}  // namespace test
