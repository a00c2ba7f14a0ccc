/*
 * Measures, merges and orients triangle meshes held in plain vectors.
 */
#include "platform/desktop/MeshData.h"

#include <algorithm>
#include <utility>

namespace platform {

using engine::Vector3;

float MeshData::BoundingRadius() const {
    float r = 0;
    for (const MeshVertex& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

void MeshData::Append(const MeshData& other, const engine::Matrix4& transform) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale, where the plain matrix
    // would tilt them. It needs an invertible transform, so no scale may be 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (MeshVertex v : other.vertices) {
        v.position = Vector3(transform * engine::Vector4(v.position, 1));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    // Indices shift by the vertex count from before the append, so they point at the copies.
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void MeshData::OrientTriangles() {
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const MeshVertex& a = vertices[indices[t]];
        const MeshVertex& b = vertices[indices[t + 1]];
        const MeshVertex& c = vertices[indices[t + 2]];
        Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the winding. A triangle without area gives 0 and stays as
        // it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[t + 1], indices[t + 2]);
    }
}

}  // namespace platform
