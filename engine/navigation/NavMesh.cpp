#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>

#include <atomic>
#include <cmath>

#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavMeshImpl.h"

namespace engine {

namespace {

const float* Ptr(const Vector3& v) { return &v.x; }

const float* TriangleVertex(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& pd, unsigned char v) {
    return v < poly.vertCount ? &tile.verts[poly.verts[v] * 3]
                              : &tile.detailVerts[(pd.vertBase + (v - poly.vertCount)) * 3];
}

Vector3 Corner(const float* v) { return {v[0], v[1], v[2]}; }

// The queries' filter on a polygon, as Detour's default filter decides it.
bool Findable(const dtQueryFilter& filter, const dtPoly& poly) {
    return (poly.flags & filter.getIncludeFlags()) != 0 && (poly.flags & filter.getExcludeFlags()) == 0;
}

// Remembers the corners of the location's triangle (of `poly` in `tile`) for the next step
// or search on it.
void KeepSurface(const NavMesh::Impl& d, const dtMeshTile& tile, const dtPoly& poly, NavMesh::Location& location,
                 const float* const (&corners)[3]) {
    location.surface = {d.serial,           location.polygon,   location.triangle,          Corner(corners[0]),
                        Corner(corners[1]), Corner(corners[2]), tile.header->walkableClimb, Findable(d.filter, poly)};
}

// Detour's height lookup for a point known to lie inside the polygon: the first detail
// triangle under it gives the height, and `triangle` is set to it. False when none does (a
// point on a detail edge): then Detour's own lookup decides. [out] corners: that triangle's.
bool DetailHeight(const dtMeshTile& tile, const dtPoly& poly, const float* pos, float& height, std::uint32_t& triangle,
                  const float* (&corners)[3]) {
    const dtPolyDetail& pd = tile.detailMeshes[&poly - tile.polys];
    for (unsigned j = 0; j < pd.triCount; ++j) {
        const unsigned char* t = &tile.detailTris[(pd.triBase + j) * 4];
        const float* a = TriangleVertex(tile, poly, pd, t[0]);
        const float* b = TriangleVertex(tile, poly, pd, t[1]);
        const float* c = TriangleVertex(tile, poly, pd, t[2]);
        if (dtClosestHeightPointTriangle(pos, a, b, c, height)) {
            triangle = j;
            corners[0] = a;
            corners[1] = b;
            corners[2] = c;
            return true;
        }
    }
    return false;
}

// The relative margin by which a point must lie inside a triangle to count as clear of its
// edges: well above the rounding of the barycentric terms, far below any step.
constexpr float kInsideMargin = 1e-4f;
// Detour's bound below which a triangle counts as degenerate.
constexpr float kDegenerate = 1e-6f;

// Whether `pos` lies clearly inside the detail triangle (a, b, c) of a polygon (in the
// horizontal plane); then it lies inside the polygon and under no other of its triangles, and
// `height` is set as Detour's lookup sets it: the same terms in the same order.
[[gnu::always_inline]] inline bool ClearlyInside(const float* a, const float* b, const float* c, const float* pos,
                                                 float& height) {
    const float v0[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float v1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v2x = pos[0] - a[0], v2z = pos[2] - a[2];
    float denom = v0[0] * v1[2] - v0[2] * v1[0];
    if (std::fabs(denom) < kDegenerate) return false;
    float u = v1[2] * v2x - v1[0] * v2z;
    float v = v0[0] * v2z - v0[2] * v2x;
    if (denom < 0) {
        denom = -denom;
        u = -u;
        v = -v;
    }
    const float margin = denom * kInsideMargin;
    if (!(u > margin && v > margin && u + v < denom - margin)) return false;
    height = a[1] + (v0[1] * u + v1[1] * v) / denom;
    return true;
}

// [out] corners: those of detail triangle `triangle` of the polygon; false for an index out
// of range.
bool TriangleCorners(const dtMeshTile& tile, const dtPoly& poly, std::uint32_t triangle, const float* (&corners)[3]) {
    const dtPolyDetail& pd = tile.detailMeshes[&poly - tile.polys];
    if (triangle >= pd.triCount) return false;
    const unsigned char* t = &tile.detailTris[(pd.triBase + triangle) * 4];
    for (int i = 0; i < 3; ++i) corners[i] = TriangleVertex(tile, poly, pd, t[i]);
    return true;
}

// A step that may leave its start's triangle or polygon. Most steps end inside the polygon
// they start in: Detour's search then stops at its first test, which is this one, with the
// target as the result.
bool MoveAcross(NavMesh::Impl& d, const dtMeshTile& tile, const dtPoly& poly, NavMesh::Location& location,
                const Vector3& target) {
    Vector3 result = location.position;
    dtPolyRef polygon = 0;
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly.vertCount; ++i) dtVcopy(&verts[i * 3], &tile.verts[poly.verts[i] * 3]);
    if (dtVisfinite(Ptr(location.position)) && dtVisfinite(Ptr(target)) &&
        dtPointInPolygon(Ptr(target), verts, poly.vertCount)) {
        result = target;
        polygon = location.polygon;
        float height = 0;
        std::uint32_t triangle = 0;
        const float* corners[3] = {};
        if (poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION &&
            DetailHeight(tile, poly, Ptr(result), height, triangle, corners)) {
            result.y = height;
            location = {result, polygon, triangle};
            KeepSurface(d, tile, poly, location, corners);
            return true;
        }
    } else {
        int visitedCount = 0;
        dtStatus status =
            d.query->moveAlongSurface(location.polygon, Ptr(location.position), Ptr(target), &d.filter, &result.x,
                                      d.visited.data(), &visitedCount, NavMesh::Impl::kMaxVisited);
        if (dtStatusFailed(status) || visitedCount == 0) return false;
        polygon = d.visited[static_cast<std::size_t>(visitedCount - 1)];
    }
    float height = result.y;
    if (dtStatusSucceed(d.query->getPolyHeight(polygon, &result.x, &height))) result.y = height;
    location = {result, polygon};
    return true;
}

// A step whose start's triangle is not known clear of the target: it reads the polygon
// and, unless the kept corners already failed, the remembered triangle from the mesh.
[[gnu::noinline]] bool StepReadingTheMesh(NavMesh::Impl& d, NavMesh::Location& location, const Vector3& target,
                                          bool knownTriangleMissed) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!d.Polygon(location.polygon, tile, poly)) return false;
    const float* corners[3] = {};
    float height = 0;
    if (!knownTriangleMissed && poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION &&
        dtVisfinite(Ptr(location.position)) && TriangleCorners(*tile, *poly, location.triangle, corners) &&
        ClearlyInside(corners[0], corners[1], corners[2], Ptr(target), height)) {
        location.position = {target.x, height, target.z};
        KeepSurface(d, *tile, *poly, location, corners);
        return true;
    }
    return MoveAcross(d, *tile, *poly, location, target);
}

// Whether `point` lies clearly over the location's kept triangle, or else over its
// remembered triangle as the mesh has it (which is then kept). [out] height: the surface's
// there; [out] climb: its tile's walkable climb.
bool ClearlyOverRememberedTriangle(const NavMesh::Impl& d, NavMesh::Location& location, const Vector3& point,
                                   float& height, float& climb) {
    const NavMesh::Location::Surface& kept = location.surface;
    if (kept.mesh == d.serial && kept.polygon == location.polygon && kept.triangle == location.triangle &&
        location.polygon != 0) {
        climb = kept.climb;
        return kept.findable && ClearlyInside(&kept.a.x, &kept.b.x, &kept.c.x, Ptr(point), height);
    }
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    const float* corners[3] = {};
    if (!d.Polygon(location.polygon, tile, poly) || poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION ||
        !TriangleCorners(*tile, *poly, location.triangle, corners))
        return false;
    KeepSurface(d, *tile, *poly, location, corners);
    climb = kept.climb;
    return kept.findable && ClearlyInside(corners[0], corners[1], corners[2], Ptr(point), height);
}

// Notes which of the found polygon's triangles lies under `point`, for the next search.
void RememberTriangleUnder(const NavMesh::Impl& d, NavMesh::Location& location, const Vector3& point) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!d.Polygon(location.polygon, tile, poly) || poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) return;
    const dtPolyDetail& pd = tile->detailMeshes[poly - tile->polys];
    for (std::uint32_t j = 0; j < pd.triCount; ++j) {
        const float* corners[3] = {};
        float height = 0;
        if (TriangleCorners(*tile, *poly, j, corners) &&
            ClearlyInside(corners[0], corners[1], corners[2], Ptr(point), height)) {
            location.triangle = j;
            KeepSurface(d, *tile, *poly, location, corners);
            return;
        }
    }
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

namespace {

// NearestPoint's answer from the location found in the box of half width maxDistance.
bool NearestWithin(const Vector3& point, float maxDistance, const NavMesh::Location& location, NavPoint& hit) {
    const float distance = Distance(point, location.position);
    if (distance > maxDistance) return false;
    hit = {location.position, distance, true};
    return true;
}

}  // namespace

bool NavMesh::NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit) const {
    hit = NavPoint{};
    Location location;
    if (maxDistance < 0 || !FindLocation(point, Vector3(maxDistance), location)) return false;
    return NearestWithin(point, maxDistance, location, hit);
}

bool NavMesh::NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit, Location& near) const {
    hit = NavPoint{};
    if (maxDistance < 0 || !FindLocationNear(point, Vector3(maxDistance), near)) return false;
    return NearestWithin(point, maxDistance, near, hit);
}

// A polygon the narrow box leaves out lies more than its half width away across, or more
// than the climb plus that half width above or below, so a point found nearer than the half
// width by the search's own measure is the whole box's answer (Detour keeps the first
// nearest, and the narrow search meets the candidates in the same order). That measure is
// the straight distance, or for a polygon the point is over, its height difference less the
// climb.
namespace {
constexpr float kNarrowHalfWidth = 0.5f;
constexpr float kNarrowAccept = kNarrowHalfWidth * 0.99f;  // clear of rounding at the edge
}  // namespace

bool NavMesh::FindLocation(const Vector3& point, const Vector3& halfExtents, Location& location) const {
    if (!impl_) return false;
    if (halfExtents.x > kNarrowHalfWidth && halfExtents.z > kNarrowHalfWidth) {
        const Vector3 extents(kNarrowHalfWidth, std::min(halfExtents.y, impl_->climb + kNarrowHalfWidth),
                              kNarrowHalfWidth);
        Location narrow;
        bool over = false;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (impl_->Nearest(point, extents, narrow, over) && impl_->Polygon(narrow.polygon, tile, poly)) {
            const float measure = over ? std::fabs(point.y - narrow.position.y) - tile->header->walkableClimb
                                       : Distance(point, narrow.position);
            if (measure < kNarrowAccept) {
                location = narrow;
                return true;
            }
        }
    }
    return FindLocationInWholeBox(point, halfExtents, location);
}

bool NavMesh::FindLocationInWholeBox(const Vector3& point, const Vector3& halfExtents, Location& location) const {
    bool over = false;
    return impl_ && impl_->Nearest(point, halfExtents, location, over);
}

// Over its polygon and within the climb, the point's distance by Detour's measure is 0, the
// least there is, and no other polygon reaches it; the box holds the surface point when its
// height reach does, and Detour's polygon bounds hold their whole detailed surface.
bool NavMesh::FindLocationNear(const Vector3& point, const Vector3& halfExtents, Location& location) const {
    if (!impl_) return false;
    const bool narrowFirst = halfExtents.x > kNarrowHalfWidth && halfExtents.z > kNarrowHalfWidth;
    const float reach = narrowFirst ? std::min(halfExtents.y, impl_->climb + kNarrowHalfWidth) : halfExtents.y;
    float height = 0;
    float climb = 0;
    if (halfExtents.x >= 0 && halfExtents.z >= 0 && dtVisfinite(Ptr(point)) &&
        ClearlyOverRememberedTriangle(*impl_, location, point, height, climb)) {
        const float rise = std::fabs(point.y - height);
        if (rise <= climb && rise <= reach) {
            location.position = {point.x, height, point.z};
            return true;
        }
    }
    Location found;
    if (!FindLocation(point, halfExtents, found)) return false;
    RememberTriangleUnder(*impl_, found, point);
    location = found;
    return true;
}

RouteStatus NavMesh::FindPath(const Vector3& from, const Vector3& to, NavRoute& path) const {
    Location start;
    if (!FindLocation(from, endExtents_, start)) {
        path.ClearCorners();
        return path.status_;
    }
    return FindPath(start, to, path);
}

RouteStatus NavMesh::FindPath(const Location& from, const Vector3& to, NavRoute& path) const {
    path.ClearCorners();
    Location end;
    if (!from.valid() || !FindLocation(to, endExtents_, end)) return path.status_;
    return Route(from, end, path);
}

RouteStatus NavMesh::FindPath(const Location& from, const Vector3& to, NavRoute& path, Location& endNear) const {
    path.ClearCorners();
    if (!from.valid() || !FindLocationNear(to, endExtents_, endNear)) return path.status_;
    return Route(from, endNear, path);
}

RouteStatus NavMesh::Route(const Location& from, const Location& end, NavRoute& path) const {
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
    path.status_ = partial ? RouteStatus::Partial : RouteStatus::Whole;
    return path.status_;
}

bool NavMesh::MoveAlongSurface(Location& location, const Vector3& target) const {
    if (!impl_) return false;
    // Most steps end on the surface triangle the last step ended on, whose corners a step
    // that read them kept (only for a polygon of this mesh that is no off-mesh link).
    const Location::Surface& kept = location.surface;
    const bool known = kept.mesh == impl_->serial && kept.polygon == location.polygon &&
                       kept.triangle == location.triangle && location.polygon != 0;
    float height = 0;
    if (known && dtVisfinite(Ptr(location.position)) &&
        ClearlyInside(&kept.a.x, &kept.b.x, &kept.c.x, Ptr(target), height)) {
        location.position = {target.x, height, target.z};
        return true;
    }
    return StepReadingTheMesh(*impl_, location, target, known);
}

std::unique_ptr<NavMesh::Impl> NavMesh::Impl::Create(dtNavMesh* mesh) {
    static std::atomic<std::uint64_t> serials{0};
    std::unique_ptr<Impl> impl(new Impl());
    impl->mesh = mesh;
    impl->serial = ++serials;
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(mesh, kMaxNodes))) return nullptr;
    const dtNavMesh& tiles = *mesh;
    for (int i = 0; i < tiles.getMaxTiles(); ++i) {
        const dtMeshTile* tile = tiles.getTile(i);
        impl->tiles.push_back(tile);
        if (tile->header) impl->climb = std::max(impl->climb, tile->header->walkableClimb);
    }
    impl->filter.setIncludeFlags(kNavPolyWalk);
    impl->filter.setExcludeFlags(0);
    return impl;
}

NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

}  // namespace engine
