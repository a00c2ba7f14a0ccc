#pragma once

#include <cstdint>

namespace forestgen {

// The generator's random numbers: SplitMix64, with ranges computed by plain arithmetic so
// that a seed gives the same numbers on every machine and standard library.
class ForestRandom {
public:
    explicit ForestRandom(std::uint64_t seed) : state_(seed) {}

    // A generator of its own for one part of the forest, so that adding draws to one part
    // leaves the others as they were.
    ForestRandom Fork(std::uint64_t salt) const;

    std::uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform whole number in [lo, hi].
    int Int(int lo, int hi);
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

// A hash of grid coordinates to [0, 1): the lattice values of the terrain's noise.
double LatticeValue(std::uint64_t seed, int x, int z);

}  // namespace forestgen
