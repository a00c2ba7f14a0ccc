#pragma once

// Private: the Detour objects behind NavMesh. Included only by navigation sources.

#include <array>
#include <cstdint>
#include <vector>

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

    // The tile and polygon of a reference, validated as Detour validates it; false for a
    // reference that names no polygon of this mesh. [out] tile, poly: point into the mesh's
    // tile data, valid until the mesh goes.
    bool Polygon(dtPolyRef ref, const dtMeshTile*& tile, const dtPoly*& poly) const {
        if (ref == 0) return false;
        unsigned salt = 0, it = 0, ip = 0;
        mesh->decodePolyId(ref, salt, it, ip);
        if (it >= tiles.size()) return false;
        const dtMeshTile* t = tiles[it];
        if (t->salt != salt || !t->header || ip >= static_cast<unsigned>(t->header->polyCount)) return false;
        tile = t;
        poly = &t->polys[ip];
        return true;
    }

    // Detour's nearest polygon in the box. [out] location: set when found; [out] over: whether
    // the point lies over that polygon.
    bool Nearest(const Vector3& point, const Vector3& halfExtents, NavMesh::Location& location, bool& over) const {
        dtPolyRef ref = 0;
        Vector3 nearest = point;
        const dtStatus status = query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x, &over);
        if (dtStatusFailed(status) || ref == 0) return false;
        location = {nearest, ref};
        return true;
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // Told apart from every other mesh of the process (0 is none's).
    std::uint64_t serial = 0;
    // The mesh's tile slots by index: they stay where they are while tiles come and go.
    std::vector<const dtMeshTile*> tiles;
    dtQueryFilter filter;
    float climb = 0;  // the largest walkable climb of the tiles
    std::array<dtPolyRef, kMaxPathPolygons> polys{};
    std::array<float, kMaxCorners * 3> corners{};
    std::array<dtPolyRef, kMaxVisited> visited{};

private:
    Impl() = default;
};

}  // namespace engine
