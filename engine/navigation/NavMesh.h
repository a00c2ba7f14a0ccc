#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavPoint.h"
#include "engine/navigation/NavRoute.h"
#include "engine/navigation/NavMeshResult.h"

namespace engine {

// A navigation mesh: built by NavMeshBuilder or loaded from a file, queried for nearest
// points and paths. Queries reuse buffers owned by the mesh, so a mesh is used from one
// thread at a time; they do not allocate once the caller's route has grown to its size.
// Nothing found is an answer, not an error: queries return false (or
// RouteStatus::Unreachable) and throw nothing. Locations and routes are plain values
// owned by the caller; a location names a polygon of the mesh it was found on and means
// nothing to another mesh.
class NavMesh {
public:
    // A point on the mesh and the polygon it lies on (0: none). `triangle` remembers which
    // of the polygon's surface triangles the point was last found on, so that the next short
    // step is looked up there first; any value is safe.
    struct Location {
        // The corners of a surface triangle as a step read them, named by the mesh's serial,
        // the polygon and the triangle: a step on the same triangle of the same mesh reads no
        // mesh data. A key that is not the location's own is ignored, so any value is safe.
        struct Surface {
            std::uint64_t mesh = 0;
            std::uint32_t polygon = 0;
            std::uint32_t triangle = 0;
            Vector3 a{0};
            Vector3 b{0};
            Vector3 c{0};
            float climb = 0;        // the polygon's tile's walkable climb
            bool findable = false;  // the polygon passes the queries' filter
        };

        Vector3 position{0};
        std::uint32_t polygon = 0;
        std::uint32_t triangle = 0;
        Surface surface{};
        bool valid() const { return polygon != 0; }
    };

    // The longest path, in polygons, a query walks; longer searches end partial.
    static constexpr int kMaxPathPolygons = 2048;

    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    bool empty() const;
    int tileCount() const;
    int polygonCount() const;

    // [out] bytes: replaced by the file image. Fails (InvalidInput) for an empty mesh.
    NavMeshResult Serialize(std::vector<std::uint8_t>& bytes) const;
    // [out] out: the mesh read; on failure it is left unchanged and the result names the fault.
    static NavMeshResult Deserialize(std::span<const std::uint8_t> bytes, NavMesh& out);
    NavMeshResult Save(const std::string& path) const;
    // [out] out: as for Deserialize; the message names the file.
    static NavMeshResult Load(const std::string& path, NavMesh& out);

    // The nearest mesh point within maxDistance (straight-line) of `point`. [out] hit: that
    // point and its distance; reset (hit.hit false) when there is none, and false returned.
    bool NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit) const;
    // The nearest mesh point inside the box of the given half extents around `point`. A wide
    // box is searched narrow first: most points lie on or just over the mesh. [out] location:
    // set when found; false (and `location` untouched) when the box holds no polygon.
    bool FindLocation(const Vector3& point, const Vector3& halfExtents, Location& location) const;
    // The same answer from a search of every polygon in the box at once.
    bool FindLocationInWholeBox(const Vector3& point, const Vector3& halfExtents, Location& location) const;
    // The same answer again, tried first on the surface triangle `location` keeps: a point
    // clearly over it, within the climb of it and inside the box is its polygon's, since no
    // other polygon lies within the climb of a point over one (layers stand a walkable
    // height apart). For a point that moves a little between queries, such as one ahead of
    // a walking figure. [in, out] location: the last answer (any value is safe); set to the
    // answer, untouched when there is none.
    bool FindLocationNear(const Vector3& point, const Vector3& halfExtents, Location& location) const;
    // NearestPoint through FindLocationNear; [in, out] near as `location` there.
    bool NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit, Location& near) const;

    // Path ends are snapped to the mesh within endExtents (half extents of a box); an end
    // with no mesh there gives Unreachable. [out] path: replaced by the corners found, and
    // left without corners for Unreachable; its capacity is kept, so a route reused for
    // repeated queries does not allocate.
    RouteStatus FindPath(const Vector3& from, const Vector3& to, NavRoute& path) const;
    // From a location found on this mesh (an invalid one gives Unreachable).
    RouteStatus FindPath(const Location& from, const Vector3& to, NavRoute& path) const;
    // The same, the end snapped by FindLocationNear ([in, out] endNear: the last end found).
    RouteStatus FindPath(const Location& from, const Vector3& to, NavRoute& path, Location& endNear) const;
    const Vector3& endExtents() const { return endExtents_; }
    void SetEndExtents(const Vector3& halfExtents) { endExtents_ = halfExtents; }

    // [in, out] location: moved toward `target` along the surface, stopped by the mesh
    // boundary; the height follows the surface. False (and `location` untouched) when the
    // location names no polygon of this mesh.
    bool MoveAlongSurface(Location& location, const Vector3& target) const;

    class Impl;
    // Takes ownership of `impl` (null: an empty mesh).
    explicit NavMesh(std::unique_ptr<Impl> impl);

private:
    // The route between two locations found on this mesh into `path`, which has no corners.
    RouteStatus Route(const Location& from, const Location& end, NavRoute& path) const;

    std::unique_ptr<Impl> impl_;
    Vector3 endExtents_{1, 2, 1};
};

}  // namespace engine
