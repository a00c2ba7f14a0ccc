#pragma once

#include <cstdint>
#include <optional>
#include <vector>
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

    // A square block of a collider's height grid (heights[z * columns + x], `spacing`
    // apart) as a mesh in the grid's local space: `cells` cells from sample (x0, z0), every
    // `step`th sample. Normals come from the full grid, so blocks meet without seams.
    static MeshData GridBlock(const std::vector<float>& heights, int columns, int rows, float spacing, int x0, int z0,
                              int cells, int step);
    // Grass tufts (a few thin blades each) scattered over the same block where the ground
    // is gentle, `perCell` on average, at the same places every time.
    static MeshData Tufts(const std::vector<float>& heights, int columns, int rows, float spacing, int x0, int z0,
                          int cells, float perCell);

private:
    float size_;
    float amplitude_;
    float phase_[4];
};

}  // namespace platform
