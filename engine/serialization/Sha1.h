#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace engine {

// SHA-1 through libcrypto's EVP interface (the save files' digest).
class Sha1 {
public:
    using Digest = std::array<std::uint8_t, 20>;

    // Throws std::runtime_error if libcrypto fails (it does not for in-memory input).
    static Digest Of(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
