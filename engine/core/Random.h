#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The run's seeded random generator. The mappings from raw bits to ranges are our own, so a
// seed gives the same sequence with every standard library.
class Random {
public:
    explicit Random(std::uint32_t seed = 0) { Seed(seed); }
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // In [0, 1].
    float value();
    // In [min, max], both ends included.
    float Range(float min, float max);
    // In [min, max): max excluded; returns min when max <= min.
    int Range(int min, int max);
    Vector2 insideUnitCircle();
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();

private:
    std::uint32_t Bits() { return static_cast<std::uint32_t>(engine_()); }
    std::mt19937 engine_;
};

}  // namespace engine
