#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::nrbf {

// The length before a stream's string: the length in 7-bit groups, low group first, the high
// bit set on every byte but the last.
class LengthPrefix {
public:
    // The most bytes a prefix takes (a 32-bit length).
    static constexpr std::size_t kMaxBytes = 5;

    // Writes the prefix of `length` at `p`, which must have room for kMaxBytes.
    // Returns the byte after the prefix.
    static std::uint8_t* Write(std::uint8_t* p, std::uint32_t length) {
        do {
            auto b = static_cast<std::uint8_t>(length & 0x7Fu);
            length >>= 7;
            if (length != 0) b |= 0x80u;
            *p++ = b;
        } while (length != 0);
        return p;
    }
};

}  // namespace engine::nrbf
