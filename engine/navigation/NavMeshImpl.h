#pragma once

// Private: the Detour objects behind NavMesh. Included only by navigation sources.

#include <array>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/navigation/NavMesh.h"

namespace engine {

// Polygon flags and areas the builder writes and queries filter on.
inline constexpr unsigned short kNavPolyWalk = 0x01;
inline constexpr unsigned char kNavAreaGround = 0;

class NavMesh::Impl {
public:
    static constexpr int kMaxCorners = 256;
    static constexpr int kMaxNodes = 8192;
    static constexpr int kMaxVisited = 16;

    // Takes ownership of `mesh`; null when the query cannot be set up (mesh freed then).
    static std::unique_ptr<Impl> Create(dtNavMesh* mesh);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::array<dtPolyRef, kMaxPathPolygons> polys{};
    std::array<float, kMaxCorners * 3> corners{};
    std::array<dtPolyRef, kMaxVisited> visited{};

private:
    Impl() = default;
};

}  // namespace engine
