#pragma once

namespace engine {

enum class NavMeshPartition {
    Watershed,  // best polygons, slowest
    Monotone,   // fastest, long thin polygons
    Layers,     // in between
};

// How a navigation mesh is voxelised and simplified. Lengths are in world units, angles in
// degrees. The world is cut into square tiles of tileSize cells, each built on its own.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    int tileSize = 128;             // cells per tile side
    float regionMinSize = 8.0f;     // cells per side; smaller islands are dropped
    float regionMergeSize = 20.0f;  // cells per side; smaller regions are merged
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;  // in cells; below 0.9 no detail mesh is sampled
    float detailSampleMaxError = 1.0f;  // in cell heights
    NavMeshPartition partition = NavMeshPartition::Watershed;
    int threads = 0;  // 0: one per hardware thread
};

}  // namespace engine
