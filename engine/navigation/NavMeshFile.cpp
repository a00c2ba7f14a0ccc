/*
 * Turns a Detour mesh into a checksummed byte image and back, and moves such images to and from
 * disk. Writing builds the payload first, since the header carries its size and hash. Reading
 * checks magic, version, size and checksum before it allocates a mesh, then walks the payload with
 * one Cursor: parameters, tile count, tiles. The first failure ends the read, comes back as a
 * NavMeshResult and leads to the release of the partly built mesh.
 */
#include "engine/navigation/NavMeshFile.h"

#include <cstring>
#include <string>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"
#include "engine/navigation/NavMeshTileValidator.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'H', 'T', 'N', 'V'};
// 4 magic + 4 version + 4 payload size + 4 reserved + 8 checksum = 24; it must change together
// with the Put calls in Write and the Get calls in Read.
constexpr std::size_t kHeaderSize = 24;

// Xors each byte in before multiplying, wrapping modulo 2^64; an empty span gives the starting
// constant.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Appends the raw bytes of the value, sizeof(T) of them, so the argument's type fixes the width in
// the file; that is why Write casts sizes to std::uint32_t. T must be trivially copyable.
template <class T>
void Put(std::vector<std::uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Bounds-checked reading from a byte span.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Uses memcpy because the offset need not be aligned for T. On failure neither the value nor
    // the offset changes.
    template <class T>
    bool Get(T& value) {
        if (bytes_.size() - offset_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
        offset_ += sizeof(T);
        return true;
    }
    bool Take(std::size_t size, std::span<const std::uint8_t>& out) {
        // offset_ never passes the size, so the subtraction cannot wrap; comparing against what
        // remains, instead of adding size to offset_, keeps a huge size read from the file from
        // overflowing.
        if (bytes_.size() - offset_ < size) return false;
        // A view into the input, not a copy, so it lasts only as long as the bytes the Cursor was
        // given.
        out = bytes_.subspan(offset_, size);
        offset_ += size;
        return true;
    }
    bool atEnd() const { return offset_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// Detour's 32-bit polygon references keep at least 10 bits for the salt; the tile and
// polygon indices share the rest. Its init computes the salt width without guarding against
// wrap-around, and a failed init leaves a mesh its destructor cannot free, so the parameters
// are checked here first.
constexpr int kReferenceBits = 32 - 10;
constexpr int kMaxTiles = 1 << 16;
constexpr int kMaxPolysPerTile = 1 << 16;

// The fewest bits that can number count items: 1 gives 0, 1024 gives 10, 1025 gives 11. Counts
// above 2^30 would overflow the shift, so ReadParams applies its limits before calling this.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

NavMeshResult Corrupt(const std::string& why) { return NavMeshResult::Fail(NavMeshError::Corrupt, why); }

NavMeshResult ReadParams(Cursor& in, dtNavMeshParams& params) {
    if (!in.Get(params.orig[0]) || !in.Get(params.orig[1]) || !in.Get(params.orig[2]) || !in.Get(params.tileWidth) ||
        !in.Get(params.tileHeight) || !in.Get(params.maxTiles) || !in.Get(params.maxPolys)) {
        return Corrupt("truncated mesh parameters");
    }
    // The negated comparisons also refuse NaN, for which a plain "<= 0" test would be false.
    if (!(params.tileWidth > 0) || !(params.tileHeight > 0) || params.maxTiles <= 0 || params.maxPolys <= 0) {
        return Corrupt("invalid mesh parameters");
    }
    if (params.maxTiles > kMaxTiles || params.maxPolys > kMaxPolysPerTile) {
        return Corrupt("mesh parameters beyond the limits (" + std::to_string(params.maxTiles) + " tiles of " +
                       std::to_string(params.maxPolys) + " polygons)");
    }
    // 4096 tiles (12 bits) of 1024 polygons (10 bits) use exactly 22 bits and pass; 4096 tiles of
    // 1025 polygons need 23 and fail.
    if (BitsFor(params.maxTiles) + BitsFor(params.maxPolys) > kReferenceBits) {
        return Corrupt("mesh parameters need more polygon reference bits than there are");
    }
    return NavMeshResult::Ok();
}

NavMeshResult AddTile(dtNavMesh& mesh, std::span<const std::uint8_t> tile, int maxPolys) {
    // Detour frees this buffer itself once addTile succeeds, so it must come from dtAlloc; until
    // then each failure path here has to free it.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!data) return Corrupt("out of memory for a tile");
    std::memcpy(data, tile.data(), tile.size());
    std::string reason;
    // Must come before the cast to dtMeshHeader below and before addTile, since both rely on the
    // tile's layout.
    if (!NavMeshTileValidator::Check(data, tile.size(), reason)) {
        dtFree(data);
        return Corrupt(reason);
    }
    if (reinterpret_cast<const dtMeshHeader*>(data)->polyCount > maxPolys) {
        dtFree(data);
        return Corrupt("a tile has more polygons than the mesh allows");
    }
    // A last reference of 0 lets Detour pick the slot, so a tile's index and reference need not
    // match those it had when saved.
    dtStatus status = mesh.addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(status)) {
        dtFree(data);
        return Corrupt("a tile does not fit the mesh");
    }
    return NavMeshResult::Ok();
}

NavMeshResult ReadPayload(std::span<const std::uint8_t> payload, dtNavMesh& mesh, bool& initFailed) {
    Cursor in(payload);
    dtNavMeshParams params{};
    if (NavMeshResult r = ReadParams(in, params); !r) return r;
    if (dtStatusFailed(mesh.init(&params))) {
        // Tells Read which way to release the mesh.
        initFailed = true;
        return Corrupt("mesh parameters rejected");
    }
    std::uint32_t tileCount = 0;
    if (!in.Get(tileCount) || tileCount > static_cast<std::uint32_t>(params.maxTiles)) {
        return Corrupt("invalid tile count");
    }
    for (std::uint32_t i = 0; i < tileCount; ++i) {
        std::uint32_t size = 0;
        std::span<const std::uint8_t> tile;
        if (!in.Get(size) || !in.Take(size, tile)) return Corrupt("truncated tile");
        if (NavMeshResult r = AddTile(mesh, tile, params.maxPolys); !r) return r;
    }
    // Bytes left over mean that the tile count and the data disagree, even though the checksum
    // matched.
    if (!in.atEnd()) return Corrupt("trailing bytes after the last tile");
    return NavMeshResult::Ok();
}

}  // namespace

void NavMeshFile::Write(const dtNavMesh& mesh, std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> payload;
    const dtNavMeshParams& params = *mesh.getParams();
    Put(payload, params.orig[0]);
    Put(payload, params.orig[1]);
    Put(payload, params.orig[2]);
    Put(payload, params.tileWidth);
    Put(payload, params.tileHeight);
    Put(payload, params.maxTiles);
    Put(payload, params.maxPolys);
    std::uint32_t tileCount = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots can be empty, so the count cannot be taken from getMaxTiles. This test must accept
        // the same tiles as the loop below, or Read would find too few or too many.
        if (tile && tile->header && tile->dataSize > 0) ++tileCount;
    }
    Put(payload, tileCount);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header || tile->dataSize <= 0) continue;
        Put(payload, static_cast<std::uint32_t>(tile->dataSize));
        payload.insert(payload.end(), tile->data, tile->data + tile->dataSize);
    }

    bytes.clear();
    bytes.reserve(kHeaderSize + payload.size());
    Put(bytes, kMagic);
    Put(bytes, kVersion);
    Put(bytes, static_cast<std::uint32_t>(payload.size()));
    Put(bytes, std::uint32_t{0});
    Put(bytes, Fnv1a(payload));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

NavMeshResult NavMeshFile::Read(std::span<const std::uint8_t> bytes, dtNavMesh*& mesh) {
    mesh = nullptr;
    // The size test comes first so that memcmp cannot read past a short input.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return NavMeshResult::Fail(NavMeshError::NotANavMesh, "not a navigation mesh file");
    }
    Cursor in(bytes.subspan(sizeof kMagic));
    std::uint32_t version = 0, payloadSize = 0, reserved = 0;
    std::uint64_t checksum = 0;
    if (!in.Get(version)) return Corrupt("truncated header");
    // Judged before the rest of the header is read, so a file of another version reports
    // VersionMismatch even if what follows is laid out differently.
    if (version != kVersion) {
        return NavMeshResult::Fail(
            NavMeshError::VersionMismatch,
            "navigation mesh file version " + std::to_string(version) + ", expected " + std::to_string(kVersion));
    }
    if (!in.Get(payloadSize) || !in.Get(reserved) || !in.Get(checksum)) return Corrupt("truncated header");
    // The reads above succeeded, so there are at least kHeaderSize bytes and the subspan is in
    // range, empty at worst.
    std::span<const std::uint8_t> payload = bytes.subspan(kHeaderSize);
    if (payload.size() != payloadSize) return Corrupt("file size does not match its header");
    if (Fnv1a(payload) != checksum) return Corrupt("checksum mismatch");

    dtNavMesh* built = dtAllocNavMesh();
    if (!built) return Corrupt("out of memory");
    bool initFailed = false;
    NavMeshResult result = ReadPayload(payload, *built, initFailed);
    if (!result) {
        // After a failed init the mesh's tile table may be missing or uninitialised, which its
        // destructor would walk: only the object's own storage is released then (what init
        // may have allocated before failing is lost, the price of an allocation that failed).
        if (initFailed) {
            dtFree(built);
        } else {
            dtFreeNavMesh(built);
        }
        return result;
    }
    mesh = built;
    return result;
}

// Like Fetch, turns a FileError into a result; other exceptions pass through to the caller.
NavMeshResult NavMeshFile::Store(const std::string& path, std::span<const std::uint8_t> bytes) {
    try {
        DurableFiles::Durable().Replace(path, bytes);
    } catch (const FileError& e) {
        return NavMeshResult::Fail(NavMeshError::WriteFailed, e.what());
    }
    return NavMeshResult::Ok();
}

NavMeshResult NavMeshFile::Fetch(const std::string& path, std::vector<std::uint8_t>& bytes) {
    try {
        bytes = DurableFiles::Durable().ReadAll(path, kMaxFileBytes);
    } catch (const FileError& e) {
        return NavMeshResult::Fail(NavMeshError::OpenFailed, e.what());
    }
    return NavMeshResult::Ok();
}

}  // namespace engine
