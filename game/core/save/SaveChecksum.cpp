/*
 * Compares a computed digest with the stored one after decoding both as text.
 */
#include "game/core/save/SaveChecksum.h"

#include "engine/serialization/Utf8.h"

bool SaveChecksum::MatchesAsText(std::span<const std::uint8_t> digest, std::span<const std::uint8_t> checkFile) {
    return engine::Utf8::DecodeReplacing(digest) == engine::Utf8::DecodeReplacing(checkFile);
}
