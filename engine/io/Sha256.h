#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 through libcrypto, fed piece by piece (files, several files in one digest).
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // Libcrypto failing throws std::runtime_error, here and in the constructor.
    void Add(std::span<const std::uint8_t> bytes);
    void Add(std::string_view text);
    // The digest of everything added since construction or the last Finish; the hash then
    // starts again, empty.
    Digest Finish();

    static Digest Of(std::span<const std::uint8_t> bytes);
    // The digest of a whole file; throws FileError if it cannot be opened or read.
    static Digest OfFile(const std::string& path);
    static std::string Hex(const Digest& digest);

private:
    void* context_;  // EVP_MD_CTX, kept out of this header
};

}  // namespace engine
