#pragma once

#include "engine/core/World.h"

class House;

namespace test {

// A home at the world's origin with its interior: the food heap (with a renderer), the nest
// renderer, the child figure and the mate figure.
House& BuildHome(engine::World& world, int houseId, int curFood, int maxFood);

}  // namespace test
