#pragma once

#include <cstdint>

namespace engine {

// Where a CharacterController touched something during its last Move, as bits.
enum class MoveContacts : std::uint8_t {
    None = 0,
    Sides = 1,  // a wall, a step face or a slope steeper than the slope limit
    Above = 2,  // a ceiling
    Below = 4,  // the ground: a surface within the slope limit
};

constexpr MoveContacts operator|(MoveContacts a, MoveContacts b) {
    return static_cast<MoveContacts>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr MoveContacts operator&(MoveContacts a, MoveContacts b) {
    return static_cast<MoveContacts>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr MoveContacts& operator|=(MoveContacts& a, MoveContacts b) { return a = a | b; }
// True when `flags` has every bit of `bit`: HasFlag(controller.Move(d), MoveContacts::Below).
constexpr bool HasFlag(MoveContacts flags, MoveContacts bit) {
    return bit != MoveContacts::None && (flags & bit) == bit;
}

}  // namespace engine
