#pragma once

#include <cstdint>

namespace engine {

// Where a CharacterController touched something during its last Move, as bits.
enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1,  // a wall, a step face or a slope steeper than the slope limit
    Above = 2,  // a ceiling
    Below = 4,  // the ground: a surface within the slope limit
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when `flags` has every bit of `bit`: HasFlag(controller.Move(d), CollisionFlags::Below).
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) {
    return bit != CollisionFlags::None && (flags & bit) == bit;
}

}  // namespace engine
