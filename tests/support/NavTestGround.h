#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshInput.h"

namespace navtest {

// A square of ground from (0, 0, 0) to (size, _, size), rising by `slope` per unit of x.
inline engine::NavMeshInput Ground(float size = 30, float slope = 0) {
    engine::NavMeshInput::Heightfield field;
    field.columns = field.rows = static_cast<int>(size) + 1;
    field.spacing = 1;
    for (int z = 0; z < field.rows; ++z) {
        for (int x = 0; x < field.columns; ++x) field.heights.push_back(slope * static_cast<float>(x));
    }
    engine::NavMeshInput input;
    input.AddHeightfield(field);
    return input;
}

inline float GroundHeight(float x, float slope) { return slope * x; }

// Small cells and tiles, so a 30-unit square spans several tiles.
inline engine::NavMeshBuildSettings Settings() {
    engine::NavMeshBuildSettings s;
    s.agentRadius = 0.5f;
    s.cellSize = 0.25f;
    s.cellHeight = 0.1f;
    s.tileSize = 32;
    return s;
}

inline engine::NavMesh Build(const engine::NavMeshInput& input) {
    engine::NavMesh mesh;
    engine::NavMeshResult result = engine::NavMeshBuilder::Build(input, Settings(), mesh);
    EXPECT_TRUE(result.ok()) << result.message;
    return mesh;
}

// A wall across the middle from z = 5 to z = 25: walking from x = 5 to x = 25 at z = 15
// has to go round one of its ends.
inline void AddWall(engine::NavMeshInput& input) { input.AddBoxObstacle({15, 0, 15}, {2, 6, 20}); }

// Horizontal distance from p to the wall's footprint (0 inside).
inline float DistanceToWall(const engine::Vector3& p) {
    float dx = std::max({14 - p.x, 0.0f, p.x - 16});
    float dz = std::max({5 - p.z, 0.0f, p.z - 25});
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace navtest
