#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>

#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavMeshImpl.h"

namespace engine {

namespace {

const float* Ptr(const Vector3& v) { return &v.x; }

// Detour's height lookup for a point known to lie inside the polygon: the first detail
// triangle under it gives the height. False when none does (a point on a detail edge):
// then Detour's own lookup decides.
bool DetailHeight(const dtMeshTile& tile, const dtPoly& poly, const float* pos, float& height) {
    const dtPolyDetail& pd = tile.detailMeshes[&poly - tile.polys];
    for (unsigned j = 0; j < pd.triCount; ++j) {
        const unsigned char* t = &tile.detailTris[(pd.triBase + j) * 4];
        const float* v[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = t[k] < poly.vertCount ? &tile.verts[poly.verts[t[k]] * 3]
                                         : &tile.detailVerts[(pd.vertBase + (t[k] - poly.vertCount)) * 3];
        }
        if (dtClosestHeightPointTriangle(pos, v[0], v[1], v[2], height)) return true;
    }
    return false;
}

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

bool NavMesh::empty() const { return !impl_; }

int NavMesh::tileCount() const {
    if (!impl_) return 0;
    const dtNavMesh& mesh = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

int NavMesh::polygonCount() const {
    if (!impl_) return 0;
    const dtNavMesh& mesh = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

NavMeshResult NavMesh::Serialize(std::vector<std::uint8_t>& bytes) const {
    if (!impl_) return NavMeshResult::Fail(NavMeshError::InvalidInput, "the navigation mesh is empty");
    NavMeshFile::Write(*impl_->mesh, bytes);
    return NavMeshResult::Ok();
}

NavMeshResult NavMesh::Deserialize(std::span<const std::uint8_t> bytes, NavMesh& out) {
    dtNavMesh* mesh = nullptr;
    NavMeshResult result = NavMeshFile::Read(bytes, mesh);
    if (!result) return result;
    auto impl = Impl::Create(mesh);
    if (!impl) return NavMeshResult::Fail(NavMeshError::Corrupt, "the mesh cannot be queried");
    out.impl_ = std::move(impl);
    return result;
}

NavMeshResult NavMesh::Save(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    if (NavMeshResult result = Serialize(bytes); !result) return result;
    return NavMeshFile::Store(path, bytes);
}

NavMeshResult NavMesh::Load(const std::string& path, NavMesh& out) {
    std::vector<std::uint8_t> bytes;
    if (NavMeshResult result = NavMeshFile::Fetch(path, bytes); !result) return result;
    NavMeshResult result = Deserialize(bytes, out);
    if (!result) result.message = path + ": " + result.message;
    return result;
}

bool NavMesh::NearestPoint(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    Location location;
    if (maxDistance < 0 || !FindLocation(point, Vector3(maxDistance), location)) return false;
    float distance = Distance(point, location.position);
    if (distance > maxDistance) return false;
    hit = {location.position, distance, true};
    return true;
}

bool NavMesh::FindLocation(const Vector3& point, const Vector3& halfExtents, Location& location) const {
    if (!impl_) return false;
    dtPolyRef ref = 0;
    Vector3 nearest = point;
    dtStatus status = impl_->query->findNearestPoly(Ptr(point), Ptr(halfExtents), &impl_->filter, &ref, &nearest.x);
    if (dtStatusFailed(status) || ref == 0) return false;
    location = {nearest, ref};
    return true;
}

NavMeshPathStatus NavMesh::FindPath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    Location start;
    if (!FindLocation(from, endExtents_, start)) {
        path.ClearCorners();
        return path.status_;
    }
    return FindPath(start, to, path);
}

NavMeshPathStatus NavMesh::FindPath(const Location& from, const Vector3& to, NavMeshPath& path) const {
    path.ClearCorners();
    Location end;
    if (!from.valid() || !FindLocation(to, endExtents_, end)) return path.status_;
    Impl& d = *impl_;
    int polyCount = 0;
    dtStatus status = d.query->findPath(from.polygon, end.polygon, Ptr(from.position), Ptr(end.position), &d.filter,
                                        d.polys.data(), &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0) return path.status_;
    bool partial = d.polys[polyCount - 1] != end.polygon;
    Vector3 target = end.position;
    if (partial) d.query->closestPointOnPoly(d.polys[polyCount - 1], Ptr(end.position), &target.x, nullptr);

    int cornerCount = 0;
    status = d.query->findStraightPath(Ptr(from.position), Ptr(target), d.polys.data(), polyCount, d.corners.data(),
                                       nullptr, nullptr, &cornerCount, Impl::kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return path.status_;
    path.corners_.resize(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        path.corners_[static_cast<std::size_t>(i)] = {d.corners[i * 3], d.corners[i * 3 + 1], d.corners[i * 3 + 2]};
    }
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path.status_;
}

bool NavMesh::MoveAlongSurface(Location& location, const Vector3& target) const {
    if (!impl_ || !impl_->mesh->isValidPolyRef(location.polygon)) return false;
    Impl& d = *impl_;
    Vector3 result = location.position;
    dtPolyRef polygon = 0;
    // Most steps end inside the polygon they start in: Detour's search then stops at its first
    // test, which is this one, with the target as the result.
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    d.mesh->getTileAndPolyByRefUnsafe(location.polygon, &tile, &poly);
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly->vertCount; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    if (dtVisfinite(Ptr(location.position)) && dtVisfinite(Ptr(target)) &&
        dtPointInPolygon(Ptr(target), verts, poly->vertCount)) {
        result = target;
        polygon = location.polygon;
        float height = 0;
        if (poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION && DetailHeight(*tile, *poly, Ptr(result), height)) {
            result.y = height;
            location = {result, polygon};
            return true;
        }
    } else {
        int visitedCount = 0;
        dtStatus status = d.query->moveAlongSurface(location.polygon, Ptr(location.position), Ptr(target), &d.filter,
                                                    &result.x, d.visited.data(), &visitedCount, Impl::kMaxVisited);
        if (dtStatusFailed(status) || visitedCount == 0) return false;
        polygon = d.visited[static_cast<std::size_t>(visitedCount - 1)];
    }
    float height = result.y;
    if (dtStatusSucceed(d.query->getPolyHeight(polygon, &result.x, &height))) result.y = height;
    location = {result, polygon};
    return true;
}

std::unique_ptr<NavMesh::Impl> NavMesh::Impl::Create(dtNavMesh* mesh) {
    std::unique_ptr<Impl> impl(new Impl());
    impl->mesh = mesh;
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(mesh, kMaxNodes))) return nullptr;
    impl->filter.setIncludeFlags(kNavPolyWalk);
    impl->filter.setExcludeFlags(0);
    return impl;
}

NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

}  // namespace engine
