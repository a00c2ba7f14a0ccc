#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

struct MeshVertex {
    engine::Vector3 position{0};
    engine::Vector3 normal{0, 1, 0};
    engine::Vector2 uv{0};
};

// Triangles on the CPU, in the object's local space (+Y up, +Z forward).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Distance of the farthest vertex from the local origin (for culling).
    float BoundingRadius() const;
    // Appends `other` moved by `transform`; normals follow the rotation and scale.
    void Append(const MeshData& other, const engine::Matrix4& transform);
    // Turns every triangle so that its face points the way its vertex normals do.
    void OrientTriangles();
};

}  // namespace platform
