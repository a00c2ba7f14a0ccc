#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/MeshData.h"

namespace platform {

// The forest's low-poly shapes, sized to the colliders of their templates: tree species
// (trunks "OakTrunk", "PineTrunk", "BirchTrunk"; crowns "OakCrown", "PineCrown",
// "BirchCrown" and the winter's bare "OakCrownBare", "BirchCrownBare"), "Bush", "Boulder",
// the landmarks "FallenLog", "DeadTree", "GiantAmanita", "SnowHeap" and the flat "Disc" of
// radius 1 that water and ice surfaces and the squirrel's shadow are drawn with. Detail 0 is
// near, 1 far (fewer triangles).
class ForestMeshes {
public:
    static std::optional<MeshData> Generate(std::string_view name, int detail);
};

}  // namespace platform
