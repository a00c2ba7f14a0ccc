/*
 * Checks that a raw Detour tile is consistent with itself before a mesh uses it. Check copies the
 * header, matches its counts against the byte size, and then has Locate find the sections whose
 * indices the remaining functions test. The order matters: section pointers stay inside the data
 * only once the size has matched. The first failed group of tests sets the reason and ends the
 * check.
 */
#include "engine/navigation/NavMeshTileValidator.h"

#include <cstring>

#include <DetourNavMesh.h>

namespace engine {

namespace {

// Rounds up to a multiple of 4: 13 becomes 16, while 12 stays 12.
std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Must pass before ExpectedSize, where a negative count cast to size_t would become enormous.
bool NonNegative(const dtMeshHeader& h) {
    return h.polyCount >= 0 && h.vertCount >= 0 && h.maxLinkCount >= 0 && h.detailMeshCount >= 0 &&
           h.detailVertCount >= 0 && h.detailTriCount >= 0 && h.bvNodeCount >= 0 && h.offMeshConCount >= 0 &&
           h.offMeshBase >= 0;
}

std::size_t ExpectedSize(const dtMeshHeader& h) {
    // Widening before the multiplication keeps large counts from overflowing int.
    auto n = [](int count) { return static_cast<std::size_t>(count); };
    return Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount)) +
           Align4(sizeof(dtPoly) * n(h.polyCount)) + Align4(sizeof(dtLink) * n(h.maxLinkCount)) +
           Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) + Align4(sizeof(float) * 3 * n(h.detailVertCount)) +
           Align4(4 * n(h.detailTriCount)) + Align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
           Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
}

struct Sections {
    const dtPoly* polys;
    const dtPolyDetail* details;
    const unsigned char* detailTris;
    const dtBVNode* nodes;
    const dtOffMeshConnection* offMesh;
};

// Walks the sections in the order ExpectedSize adds them up; the two must agree. Vertices, links
// and detail vertices are stepped over, as no check reads their contents.
Sections Locate(const unsigned char* data, const dtMeshHeader& h) {
    auto n = [](int count) { return static_cast<std::size_t>(count); };
    const unsigned char* p = data + Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount));
    Sections s{};
    s.polys = reinterpret_cast<const dtPoly*>(p);
    p += Align4(sizeof(dtPoly) * n(h.polyCount)) + Align4(sizeof(dtLink) * n(h.maxLinkCount));
    s.details = reinterpret_cast<const dtPolyDetail*>(p);
    p += Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) + Align4(sizeof(float) * 3 * n(h.detailVertCount));
    s.detailTris = p;
    p += Align4(4 * n(h.detailTriCount));
    s.nodes = reinterpret_cast<const dtBVNode*>(p);
    p += Align4(sizeof(dtBVNode) * n(h.bvNodeCount));
    s.offMesh = reinterpret_cast<const dtOffMeshConnection*>(p);
    return s;
}

bool PolygonsValid(const dtMeshHeader& h, const Sections& s) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = s.polys[i];
        // Two vertices are allowed because off-mesh connections are stored as two-point polygons.
        if (poly.vertCount < 2 || poly.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount) return false;
            unsigned short nei = poly.neis[v];
            // Internal neighbours are stored as index plus one, with 0 for none, so a value equal
            // to polyCount names the last polygon. Values with DT_EXT_LINK mark a tile border
            // instead of an index.
            if (!(nei & DT_EXT_LINK) && nei > h.polyCount) return false;
        }
    }
    return true;
}

bool DetailsValid(const dtMeshHeader& h, const Sections& s) {
    // Polygons before offMeshBase are the ground polygons, and each needs a detail entry. This
    // test also keeps the loop within both arrays.
    if (h.offMeshBase > h.polyCount || h.detailMeshCount < h.offMeshBase) return false;
    for (int i = 0; i < h.offMeshBase; ++i) {
        const dtPolyDetail& d = s.details[i];
        // Widened so that a huge base cannot wrap around and appear to fit.
        if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount) return false;
        if (static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount) return false;
        // Detail triangles number the polygon's own vertices first, then the extra ones: 4 plus 2
        // allows indices 0 to 5. The fourth byte of each triangle holds flags and is not an index.
        int limit = s.polys[i].vertCount + d.vertCount;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = s.detailTris + (d.triBase + static_cast<unsigned>(t)) * 4;
            if (tri[0] >= limit || tri[1] >= limit || tri[2] >= limit) return false;
        }
    }
    return true;
}

bool TreeValid(const dtMeshHeader& h, const Sections& s) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        int index = s.nodes[i].i;
        if (index >= h.polyCount) return false;
        // A negative value is an escape offset, the distance to skip forward when a subtree is
        // missed. Node 2 with -3 leads to 5, which is allowed with 5 nodes because it ends the
        // walk, but not with 4.
        if (index < 0 && static_cast<long long>(i) - index > h.bvNodeCount) return false;
    }
    return true;
}

bool OffMeshValid(const dtMeshHeader& h, const Sections& s) {
    for (int i = 0; i < h.offMeshConCount; ++i) {
        if (s.offMesh[i].poly >= h.polyCount) return false;
    }
    // Off-mesh polygons follow the ground polygons, one per connection, so the whole range must
    // fit in polyCount.
    return h.offMeshBase + h.offMeshConCount <= h.polyCount;
}

}  // namespace

bool NavMeshTileValidator::Check(const unsigned char* data, std::size_t size, std::string& reason) {
    if (size < sizeof(dtMeshHeader)) {
        reason = "tile shorter than its header";
        return false;
    }
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    // The magic also rejects tiles stored in the opposite byte order.
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        reason = "tile header is not a navigation mesh tile of this version";
        return false;
    }
    // Requires an exact match, so both missing and surplus bytes are refused.
    if (!NonNegative(h) || ExpectedSize(h) != size) {
        reason = "tile size does not match its counts";
        return false;
    }
    // The sections are 4-byte aligned offsets into data that the caller keeps 4-byte aligned.
    Sections s = Locate(data, h);
    // Evaluated left to right, stopping at the first failure.
    if (!PolygonsValid(h, s) || !DetailsValid(h, s) || !TreeValid(h, s) || !OffMeshValid(h, s)) {
        reason = "tile indices out of range";
        return false;
    }
    return true;
}

}  // namespace engine
