#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavMeshResult.h"

namespace engine {

// Builds a tiled navigation mesh from static geometry. Tiles are built in parallel.
class NavMeshBuilder {
public:
    // [out] out: the mesh built; on failure it is left unchanged and the result names the step.
    static NavMeshResult Build(const NavMeshInput& input, const NavMeshBuildSettings& settings, NavMesh& out);
};

}  // namespace engine
