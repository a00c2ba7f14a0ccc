#include "platform/desktop/TerrainHeightfield.h"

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
        p = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 6.2831853f;
    }
}

std::optional<TerrainHeightfield> TerrainHeightfield::FromMeshName(std::string_view name) {
    constexpr std::string_view kPrefix = "Terrain";
    if (name.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    float values[3] = {200, 6, 1};
    std::string_view rest = name.substr(kPrefix.size());
    for (float& value : values) {
        if (rest.empty())
            break;
        if (rest.front() != '_')
            return std::nullopt;
        rest.remove_prefix(1);
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc() || value < 0)
            return std::nullopt;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    if (!rest.empty() || values[0] <= 0)
        return std::nullopt;
    return TerrainHeightfield(values[0], values[1], static_cast<std::uint32_t>(values[2]));
}

float TerrainHeightfield::HeightAt(float x, float z) const {
    float u = x / size_ * 6.2831853f, v = z / size_ * 6.2831853f;
    float h = std::sin(u * 1.3f + phase_[0]) * std::cos(v * 1.1f + phase_[1]) * 0.6f +
              std::sin(u * 3.1f + v * 2.3f + phase_[2]) * 0.25f +
              std::sin(u * 7.3f - v * 6.1f + phase_[3]) * 0.15f;
    return (h * 0.5f + 0.5f) * amplitude_;
}

MeshData TerrainHeightfield::Build(int samples) const {
    float spacing = size_ / static_cast<float>(samples - 1);
    return MeshBuilder::Heightfield(samples, spacing, size_ / 8,
                                    [this](float x, float z) { return HeightAt(x, z); });
}

}  // namespace platform
