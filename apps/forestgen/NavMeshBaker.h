#pragma once

#include "apps/forestgen/ForestLayout.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshInput.h"

namespace forestgen {

// Bakes a season's navigation mesh for the creatures: the ground, with trunks, rocks and
// homes as obstacles; the open lake in summer is cut out, the frozen one in winter walked on.
class NavMeshBaker {
public:
    // The creatures' size and how finely the mesh follows the ground.
    static engine::NavMeshBuildSettings Settings(int threads);
    static engine::NavMeshInput Input(const ForestLayout& layout, Season season);
    // Throws std::runtime_error with the builder's message on failure.
    static engine::NavMesh Bake(const ForestLayout& layout, Season season, int threads);
};

}  // namespace forestgen
