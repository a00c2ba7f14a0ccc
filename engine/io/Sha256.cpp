/*
 * Feeds bytes into a libcrypto digest context that the constructor sets up for SHA-256, and reads
 * the result out in Finish. The static helpers run that same cycle on a local object, over one
 * block or over a file read in pieces, so memory use does not grow with the file.
 */
#include "engine/io/Sha256.h"

#include "engine/io/HexText.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/io/FileError.h"

namespace engine {
namespace {

EVP_MD_CTX* Context(void* p) { return static_cast<EVP_MD_CTX*>(p); }

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    if (!context_ || EVP_DigestInit_ex(Context(context_), EVP_sha256(), nullptr) != 1) {
        // A constructor that throws gets no destructor call, so the context is freed here;
        // EVP_MD_CTX_free accepts null, which covers a failed allocation.
        EVP_MD_CTX_free(Context(context_));
        throw std::runtime_error("SHA-256 set-up failed in libcrypto");
    }
}

Sha256::~Sha256() { EVP_MD_CTX_free(Context(context_)); }

void Sha256::Add(std::span<const std::uint8_t> bytes) {
    if (EVP_DigestUpdate(Context(context_), bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("SHA-256 update failed in libcrypto");
}

void Sha256::Add(std::string_view text) {
    Add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Sha256::Digest Sha256::Finish() {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(Context(context_), digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 digest failed in libcrypto");
    EVP_DigestInit_ex(Context(context_), EVP_sha256(), nullptr);
    return digest;
}

Sha256::Digest Sha256::Of(std::span<const std::uint8_t> bytes) {
    Sha256 hash;
    hash.Add(bytes);
    return hash.Finish();
}

Sha256::Digest Sha256::OfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("cannot open " + path + ": " + std::strerror(errno));
    Sha256 hash;
    std::vector<char> buffer(1 << 16);
    // A short last read sets eof and fail, yet its bytes still belong to the digest, so they are
    // added before the stream is tested again. A file of 70000 bytes gives 65536 and then 4464.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        hash.Add(std::span(reinterpret_cast<const std::uint8_t*>(buffer.data()), got));
    }
    // Reaching the end sets failbit too, so only badbit tells a read error from a normal end.
    if (in.bad()) throw FileError("cannot read " + path);
    return hash.Finish();
}

std::string Sha256::Hex(const Digest& digest) { return HexText(digest); }

}  // namespace engine
