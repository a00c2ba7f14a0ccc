#pragma once

#include <cstddef>
#include <cstdint>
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
    static bool IsValid(std::string_view text) { return !FirstInvalid(text).has_value(); }

    // Decodes to code points, replacing each maximal ill-formed subpart by U+FFFD (the
    // Unicode "best practice" that common UTF-8 decoders and the WHATWG decoder follow).
    static std::u32string DecodeReplacing(std::span<const std::uint8_t> bytes);

    // Appends the UTF-8 form of a code point (U+FFFD for surrogates and values > U+10FFFF).
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
