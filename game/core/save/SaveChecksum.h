#pragma once

#include <cstdint>
#include <span>

#include "engine/serialization/Sha1.h"

// The digest that guards "data.dat" (its 20 SHA-1 bytes are "check.dat").
class SaveChecksum {
public:
    static engine::Sha1::Digest Of(std::span<const std::uint8_t> dataFile) { return engine::Sha1::Of(dataFile); }

    // The save's check: the computed digest and the bytes
    // of "check.dat" are each decoded as UTF-8 text, invalid sequences becoming U+FFFD, and
    // the two texts compared. Equal bytes always match; note that this also accepts some
    // unequal digests (invalid bytes in the same places), which a byte comparison would not.
    static bool MatchesAsText(std::span<const std::uint8_t> digest, std::span<const std::uint8_t> checkFile);
};
