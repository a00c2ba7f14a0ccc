/*
 * Makes rolling ground from a seeded sum of waves, and turns height grids into meshes. An object
 * holds four wave phases fixed by its seed; HeightAt evaluates the waves from them, and Build
 * samples HeightAt into a mesh. The static functions read a caller's grid through Grid instead:
 * GridBlock makes the surface of a block, and Tufts plants grass on the same block. Equal inputs
 * give the same ground and the same grass.
 */
#include "platform/desktop/TerrainHeightfield.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/desktop/MeshBuilder.h"

namespace platform {

TerrainHeightfield::TerrainHeightfield(float size, float amplitude, std::uint32_t seed)
    : size_(size), amplitude_(amplitude) {
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (float& p : phase_) {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat soonest in this kind of generator. The 24
        // left fit a float exactly, so phases run from 0 up to a full turn.
        p = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 6.2831853f;
    }
}

std::optional<TerrainHeightfield> TerrainHeightfield::FromMeshName(std::string_view name) {
    constexpr std::string_view kPrefix = "Terrain";
    if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    // Defaults for the fields a name leaves out: "Terrain_100" gives size 100 with amplitude 6 and
    // seed 1. A trailing underscore fails, since from_chars then finds no number.
    float values[3] = {200, 6, 1};
    std::string_view rest = name.substr(kPrefix.size());
    for (float& value : values) {
        if (rest.empty()) break;
        if (rest.front() != '_') return std::nullopt;
        rest.remove_prefix(1);
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || value < 0) return std::nullopt;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    if (!rest.empty() || values[0] <= 0) return std::nullopt;
    return TerrainHeightfield(values[0], values[1], static_cast<std::uint32_t>(values[2]));
}

float TerrainHeightfield::HeightAt(float x, float z) const {
    float u = x / size_ * 6.2831853f, v = z / size_ * 6.2831853f;
    // The weights 0.6, 0.25 and 0.15 add up to 1, so h stays within -1..1 and the return maps it
    // to 0..amplitude: with amplitude 6, h = 0 gives 3.
    float h = std::sin(u * 1.3f + phase_[0]) * std::cos(v * 1.1f + phase_[1]) * 0.6f +
              std::sin(u * 3.1f + v * 2.3f + phase_[2]) * 0.25f + std::sin(u * 7.3f - v * 6.1f + phase_[3]) * 0.15f;
    return (h * 0.5f + 0.5f) * amplitude_;
}

MeshData TerrainHeightfield::Build(int samples) const {
    // The samples include both edges, so 101 of them over size 200 lie 2 apart. There must be at
    // least 2.
    float spacing = size_ / static_cast<float>(samples - 1);
    return MeshBuilder::Heightfield(samples, spacing, size_ / 8, [this](float x, float z) { return HeightAt(x, z); });
}

namespace {

struct Grid {
    const std::vector<float>& heights;
    int columns;
    int rows;
    float spacing;

    float At(int x, int z) const {
        // Coordinates past the border take the nearest edge sample, which lets NormalAt ask for
        // neighbours outside the grid.
        x = std::clamp(x, 0, columns - 1);
        z = std::clamp(z, 0, rows - 1);
        return heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x)];
    }
    engine::Vector3 NormalAt(int x, int z) const {
        const float dx = At(x + 1, z) - At(x - 1, z), dz = At(x, z + 1) - At(x, z - 1);
        return glm::normalize(engine::Vector3(-dx, 2 * spacing, -dz));
    }
    // Bilinear height inside the grid, in local units.
    float Sample(float x, float z) const {
        const float u = std::clamp(x / spacing, 0.0f, static_cast<float>(columns - 1));
        const float v = std::clamp(z / spacing, 0.0f, static_cast<float>(rows - 1));
        // Stopping at the last but one sample keeps i + 1 inside the grid: on the far edge of 5
        // columns, u = 4 gives i = 3 and fu = 1.
        const int i = std::min(static_cast<int>(u), columns - 2), j = std::min(static_cast<int>(v), rows - 2);
        const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
        const float a = At(i, j) + (At(i + 1, j) - At(i, j)) * fu;
        const float b = At(i, j + 1) + (At(i + 1, j + 1) - At(i, j + 1)) * fu;
        return a + (b - a) * fv;
    }
};

std::uint32_t Hash(std::uint32_t x, std::uint32_t z, std::uint32_t salt) {
    std::uint32_t h = x * 73856093u ^ z * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65536.0f; }

}  // namespace

MeshData TerrainHeightfield::GridBlock(const std::vector<float>& heights, int columns, int rows, float spacing, int x0,
                                       int z0, int cells, int step) {
    const Grid grid{heights, columns, rows, spacing};
    MeshData mesh;
    // The last sample is included, so neighbouring blocks repeat the samples on their common
    // border. With 4 cells and step 2 from x0 = 0 the columns are 0, 2 and 4. The step must be
    // positive for the loops to end.
    const int lastX = std::min(x0 + cells, columns - 1), lastZ = std::min(z0 + cells, rows - 1);
    int across = 0, down = 0;
    for (int z = z0; z <= lastZ; z += step, ++down) {
        across = 0;
        for (int x = x0; x <= lastX; x += step, ++across) {
            MeshVertex v;
            v.position = {static_cast<float>(x) * spacing, grid.At(x, z), static_cast<float>(z) * spacing};
            v.normal = grid.NormalAt(x, z);
            v.uv = engine::Vector2(static_cast<float>(x), static_cast<float>(z)) / static_cast<float>(columns - 1);
            mesh.vertices.push_back(v);
        }
    }
    for (int r = 0; r + 1 < down; ++r) {
        for (int c = 0; c + 1 < across; ++c) {
            const auto i = static_cast<std::uint32_t>(r * across + c);
            const auto below = i + static_cast<std::uint32_t>(across);
            // The same diagonal as the collider's triangles.
            mesh.indices.insert(mesh.indices.end(), {i, i + 1, below, i + 1, below + 1, below});
        }
    }
    mesh.OrientTriangles();
    return mesh;
}

MeshData TerrainHeightfield::Tufts(const std::vector<float>& heights, int columns, int rows, float spacing, int x0,
                                   int z0, int cells, float perCell) {
    const Grid grid{heights, columns, rows, spacing};
    MeshData mesh;
    const int lastX = std::min(x0 + cells, columns - 1), lastZ = std::min(z0 + cells, rows - 1);
    // Each cell gets perCell rounded up as slots, and each slot is filled with chance perCell /
    // slots: 2.5 gives 3 slots, each kept when Unit is below 5/6. Zero gives one slot that stays
    // empty.
    const int slots = std::max(1, static_cast<int>(std::ceil(perCell)));
    // The upper ends are left out here, unlike in GridBlock, because this walks cells and not
    // samples; adjoining blocks then don't plant the same cell twice.
    for (int z = z0; z < lastZ; ++z) {
        for (int x = x0; x < lastX; ++x) {
            if (grid.NormalAt(x, z).y < 0.9f) continue;  // no grass on steep ground
            for (int k = 0; k < slots; ++k) {
                const std::uint32_t h =
                    Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(z), static_cast<std::uint32_t>(k));
                if (Unit(h) * static_cast<float>(slots) >= perCell) continue;
                // Place, size and turn all come from shifted bits of one hash, so changing a shift
                // or a constant in Hash moves the existing grass.
                const float px = (static_cast<float>(x) + Unit(h >> 7)) * spacing;
                const float pz = (static_cast<float>(z) + Unit(h >> 13)) * spacing;
                const float py = grid.Sample(px, pz) - 0.05f;
                const float size = 0.35f + 0.35f * Unit(h >> 3);
                const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
                // Three blades leaning out from a common root.
                for (int b = 0; b < 3; ++b) {
                    // 2.0944 is a third of a turn in radians. The shift leaves 15 bits, so Unit
                    // stays below 0.5 and the whole tuft turns by less than 1 radian.
                    const float a = 2.0944f * static_cast<float>(b) + Unit(h >> 17) * 2;
                    const engine::Vector3 out(std::cos(a), 0, std::sin(a));
                    const engine::Vector3 side(-out.z, 0, out.x);
                    const engine::Vector3 root(px, py, pz);
                    const engine::Vector3 n = glm::normalize(out + engine::Vector3(0, 1.5f, 0));
                    mesh.vertices.push_back({root - side * (0.08f * size), n, {0, 0}});
                    mesh.vertices.push_back({root + side * (0.08f * size), n, {0.2f, 0}});
                    mesh.vertices.push_back(
                        {root + out * (0.35f * size) + engine::Vector3(0, size, 0), n, {0.1f, 0.3f}});
                    const auto i = base + static_cast<std::uint32_t>(b * 3);
                    mesh.indices.insert(mesh.indices.end(), {i, i + 1, i + 2});
                }
            }
        }
    }
    return mesh;
}

}  // namespace platform
