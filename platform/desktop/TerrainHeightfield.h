#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/desktop/MeshData.h"

namespace platform {

// Rolling ground generated from a seed: a square `size` units wide with its corner at the
// object's origin, extending along +X and +Z, heights within 0..`amplitude`. Meshes name it
// "Terrain" (size 200, amplitude 6, seed 1) or "Terrain_SIZE_AMPLITUDE_SEED".
class TerrainHeightfield {
public:
    TerrainHeightfield(float size, float amplitude, std::uint32_t seed);
    static std::optional<TerrainHeightfield> FromMeshName(std::string_view name);

    float size() const { return size_; }
    float HeightAt(float x, float z) const;
    MeshData Build(int samples) const;

private:
    float size_;
    float amplitude_;
    float phase_[4];
};

}  // namespace platform
