#pragma once

#include <cstdint>

namespace platform {

// Repeatable smooth noise for the pictures made in code. Values lie in 0..1; the same
// arguments give the same value on every run and machine.
class ValueNoise {
public:
    // Value noise at (x, y), interpolated between lattice points `period` cells apart in each
    // direction before it repeats.
    static float At(float x, float y, int period, std::uint32_t seed);
    // Four octaves over the unit square, starting at `cells` cells a side; tiles at the edges.
    static float Fractal(float u, float v, int cells, std::uint32_t seed);
};

}  // namespace platform
