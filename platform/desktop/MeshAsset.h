#pragma once

#include <memory>

#include "platform/desktop/GpuMesh.h"

namespace platform {

// What a renderer's mesh name stands for: a mesh with a near and a far detail level.
struct MeshAsset {
    std::unique_ptr<GpuMesh> detail[2];
    float radius = 1;          // bounding sphere around the local origin
    float detailDistance = 0;  // beyond this (times the level-of-detail bias) the far level
    bool billboard = false;    // turns to face the camera
};

}  // namespace platform
