/*
 * Collects world geometry into the flat arrays of NavMeshInput. Triangles and heightfields append
 * to the shared vertex, index and walkable arrays, while boxes and cylinders become separate prism
 * obstacles. Each triangle source offsets its indices by the vertices already present and then
 * extends the walkable flags to match the triangle count.
 */
#include "engine/navigation/NavMeshInput.h"

#include <cmath>

namespace engine {

void NavMeshInput::AddTriangles(const std::vector<Vector3>& triangleVertices,
                                const std::vector<std::uint32_t>& triangleIndices, bool canWalk) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), triangleVertices.begin(), triangleVertices.end());
    for (std::uint32_t index : triangleIndices) indices.push_back(base + index);
    // Growing the array fills just the new entries, so triangles added earlier keep their flags.
    walkable.resize(triangleCount(), canWalk ? 1 : 0);
}

void NavMeshInput::AddHeightfield(const Heightfield& field) {
    // One row or column forms no cell. Both checks run before anything is appended, so a rejected
    // grid leaves the input unchanged; surplus heights are ignored.
    if (field.columns < 2 || field.rows < 2) return;
    if (field.heights.size() < static_cast<std::size_t>(field.columns) * field.rows) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + static_cast<std::size_t>(field.columns) * field.rows);
    for (int z = 0; z < field.rows; ++z) {
        for (int x = 0; x < field.columns; ++x) {
            float h = field.heights[static_cast<std::size_t>(z) * field.columns + x];
            vertices.push_back(field.origin + Vector3(x * field.spacing, h, z * field.spacing));
        }
    }
    const auto columns = static_cast<std::uint32_t>(field.columns);
    indices.reserve(indices.size() + static_cast<std::size_t>(field.columns - 1) * (field.rows - 1) * 6);
    for (std::uint32_t z = 0; z + 1 < static_cast<std::uint32_t>(field.rows); ++z) {
        for (std::uint32_t x = 0; x + 1 < columns; ++x) {
            // With base 0 and 3 columns, cell x = 1, z = 0 has corners 1, 2, 4 and 5 and yields
            // triangles 1, 4, 2 and 2, 4, 5.
            std::uint32_t a = base + z * columns + x;
            std::uint32_t b = a + 1;
            std::uint32_t c = a + columns;
            std::uint32_t d = c + 1;
            // Counter-clockwise seen from +Y.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    walkable.resize(triangleCount(), 1);
}

void NavMeshInput::AddBoxObstacle(const Vector3& center, const Vector3& size) {
    // Half extents: a center y of 5 and a height of 4 give a prism from 3 to 7.
    Vector3 h = size * 0.5f;
    obstacles.push_back({{center + Vector3(-h.x, 0, -h.z), center + Vector3(h.x, 0, -h.z),
                          center + Vector3(h.x, 0, h.z), center + Vector3(-h.x, 0, h.z)},
                         center.y - h.y,
                         center.y + h.y});
}

void NavMeshInput::AddCylinderObstacle(const Vector3& baseCenter, float radius, float height, int segments) {
    // Fewer than three sides enclose no area, and two would make the cosine below practically
    // zero. For radius 1, eight segments put the corners at about 1.08 and three put them at 2.
    segments = std::max(segments, 3);
    // The polygon's edges lie on the circle's outside so the whole trunk is covered.
    float outer = radius / std::cos(Scalar::PI / segments);
    Obstacle obstacle{{}, baseCenter.y, baseCenter.y + height};
    obstacle.footprint.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * Scalar::PI * static_cast<float>(i) / static_cast<float>(segments);
        obstacle.footprint.push_back(baseCenter + Vector3(std::cos(angle) * outer, 0, std::sin(angle) * outer));
    }
    obstacles.push_back(std::move(obstacle));
}

}  // namespace engine
