#pragma once

// Private: the navigation mesh file format.
//   header:  "HTNV", u32 version, u32 payload size, u32 zero, u64 FNV-1a of the payload
//   payload: dtNavMeshParams (origin xyz, tile width, tile height, max tiles, max polygons),
//            u32 tile count, then per tile u32 size and the tile's Detour bytes.
// Numbers are little-endian (the host order of every target we ship).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshResult.h"

class dtNavMesh;

namespace engine {

class NavMeshFile {
public:
    static constexpr std::uint32_t kVersion = 1;

    // [out] bytes: replaced by the file image of `mesh`.
    static void Write(const dtNavMesh& mesh, std::vector<std::uint8_t>& bytes);
    // [out] mesh: on success a new mesh owned by the caller (dtFreeNavMesh); on failure null,
    // and the result names the fault.
    static NavMeshResult Read(std::span<const std::uint8_t> bytes, dtNavMesh*& mesh);

    // The file on the disk: replaced whole and flushed (DurableFiles), read only if it is a
    // regular file of at most kMaxFileBytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
    static NavMeshResult Store(const std::string& path, std::span<const std::uint8_t> bytes);
    // [out] bytes: the file's contents; OpenFailed (naming the step and the path) when it
    // cannot be read.
    static NavMeshResult Fetch(const std::string& path, std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
