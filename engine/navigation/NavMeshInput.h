#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The static geometry a navigation mesh is built from: triangles (terrain, chosen meshes)
// and obstacle volumes cut out of the walkable area.
struct NavMeshInput {
    // A regular grid of heights: sample (x, z) lies at origin + (x, 0, z) * spacing, with the
    // height heights[z * columns + x] added to origin.y.
    struct Heightfield {
        Vector3 origin{0};
        int columns = 0;
        int rows = 0;
        float spacing = 1;
        std::vector<float> heights;
    };

    // A vertical prism: a convex footprint in the XZ plane (y ignored, any winding) from
    // minY to maxY. Nothing under or inside it is walkable, and agents keep their radius
    // away from it.
    struct Obstacle {
        std::vector<Vector3> footprint;
        float minY = 0;
        float maxY = 0;
    };

    std::vector<Vector3> vertices;
    // Three per triangle; the walkable side is where (v1 - v0) x (v2 - v0) points.
    std::vector<std::uint32_t> indices;
    std::vector<std::uint8_t> walkable;  // per triangle: 0 blocks but is never walked on
    std::vector<Obstacle> obstacles;

    std::size_t triangleCount() const { return indices.size() / 3; }

    // Appends triangles; indices refer to `triangleVertices`.
    void AddTriangles(const std::vector<Vector3>& triangleVertices, const std::vector<std::uint32_t>& triangleIndices,
                      bool canWalk = true);
    // Appends the grid as two triangles per cell.
    void AddHeightfield(const Heightfield& field);
    // Axis-aligned box obstacle.
    void AddBoxObstacle(const Vector3& center, const Vector3& size);
    // Upright cylinder approximated by a regular polygon around it.
    void AddCylinderObstacle(const Vector3& baseCenter, float radius, float height, int segments = 8);
};

}  // namespace engine
