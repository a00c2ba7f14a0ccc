#pragma once

// Private: checks that a tile's bytes are consistent before Detour reads them, since Detour
// trusts the counts and indices inside a tile.

#include <cstddef>
#include <string>

namespace engine {

class NavMeshTileValidator {
public:
    // False when the tile's layout or indices are out of bounds; [out] reason: what and where.
    static bool Check(const unsigned char* data, std::size_t size, std::string& reason);
};

}  // namespace engine
