/*
 * Turns a 64-bit state into repeatable numbers: each draw steps the state by a fixed odd constant
 * and scrambles the result, while forks and lattice values change no state at all.
 */
#include "apps/forestgen/ForestRandom.h"

namespace forestgen {
namespace {

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

// Leaves this generator's state as it is, so two forks with one salt give the same stream until
// something is drawn in between.
ForestRandom ForestRandom::Fork(std::uint64_t salt) const {
    return ForestRandom(Mix(state_ ^ Mix(salt + 0x9e3779b97f4a7c15ull)));
}

std::uint64_t ForestRandom::Next() {
    state_ += 0x9e3779b97f4a7c15ull;
    return Mix(state_);
}

double ForestRandom::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int ForestRandom::Int(int lo, int hi) {
    // Needs lo <= hi; lo 3 and hi 7 give span 5 and results 3 to 7.
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
}

double LatticeValue(std::uint64_t seed, int x, int z) {
    std::uint64_t h = Mix(seed ^ Mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) |
                                     (static_cast<std::uint64_t>(static_cast<std::uint32_t>(z)) << 32)));
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace forestgen
