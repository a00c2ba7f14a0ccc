#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 checks and decoding as the save files need them.
class Utf8 {
public:
    // Position of the first byte that does not belong to a well-formed UTF-8 sequence
    // (overlong forms, surrogates and code points above U+10FFFF are ill-formed), or nothing
    // when the whole text is well-formed.
    static std::optional<std::size_t> FirstInvalid(std::span<const std::uint8_t> bytes);
    static std::optional<std::size_t> FirstInvalid(std::string_view text);
    // Whether the whole text is well-formed; plain ASCII is checked eight bytes at a time.
    static bool IsValid(std::string_view text);

    // Decodes to code points, replacing each maximal ill-formed subpart by U+FFFD (the
    // Unicode "best practice" that common UTF-8 decoders and the WHATWG decoder follow).
    static std::u32string DecodeReplacing(std::span<const std::uint8_t> bytes);

    // [out] out: the UTF-8 form of a code point is appended (U+FFFD for surrogates and values
    // > U+10FFFF).
    static void Append(std::string& out, char32_t codePoint);
};

inline bool Utf8::IsValid(std::string_view text) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::uint64_t any = 0;
    if (n >= 8) {
        // Whole words, the last one overlapping the one before.
        std::uint64_t word;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&word, p + i, 8);
            any |= word;
        }
        std::memcpy(&word, p + n - 8, 8);
        any |= word;
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + n - 4, 4);
        any = head | tail;
    } else {
        for (std::size_t i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
    }
    return (any & 0x8080808080808080ull) == 0 || !FirstInvalid(text).has_value();
}

}  // namespace engine
