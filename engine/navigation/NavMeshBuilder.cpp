/*
 * Builds a tiled Detour mesh from triangles and obstacle footprints. Build checks the input, works
 * out one plan for all tiles, has worker threads run each tile through the Recast steps, then
 * joins the results on the calling thread. The plan is complete before the threads start and only
 * read after that, and each tile writes to its own output slot, so the workers need no lock. A
 * tile that fails leaves a message in its slot, which the joining step turns into the result.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/navigation/NavMeshImpl.h"

namespace engine {

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are passed to Recast as float triples");

// Recast objects must go back through the free function that matches their allocation. With these
// deleters a unique_ptr does that on each early return of the tile steps.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// What every tile shares: the configuration, the input and the triangles and obstacles
// bucketed by the tiles they touch.
struct BuildPlan {
    // Both pointers refer to the caller's objects, which must outlive the plan.
    const NavMeshInput* input = nullptr;
    const NavMeshBuildSettings* settings = nullptr;
    rcConfig config{};
    float bmin[3] = {};
    float bmax[3] = {};
    int tilesX = 0;
    int tilesZ = 0;
    int maxPolysPerTile = 0;
    std::vector<std::vector<int>> triangles;  // per tile: triangle indices
    std::vector<std::vector<int>> obstacles;  // per tile: obstacle indices
};

struct TileOutput {
    // Detour's buffer, held here until Assemble gives it to the mesh or frees it. Null data with
    // an empty error is a normal outcome: the tile has nothing to walk on.
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
};

// Rounds up to a power of two: 25 gives 32, 32 stays 32, and anything below 2 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// The number of bits needed to tell v values apart, rounded up: 32 gives 5, and 1 gives 0.
int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

NavMeshResult Validate(const NavMeshInput& input, const NavMeshBuildSettings& s) {
    if (input.triangleCount() == 0 || input.indices.size() % 3 != 0) {
        return NavMeshResult::Fail(NavMeshError::InvalidInput, "no triangles to build from");
    }
    // The indices are used unchecked from here on, both in this code and by Recast, so a bad one
    // has to be caught now.
    for (std::uint32_t index : input.indices) {
        if (index >= input.vertices.size()) {
            return NavMeshResult::Fail(NavMeshError::InvalidInput, "triangle index out of range");
        }
    }
    // The first three tests are written as !(x > 0) so that NaN is refused along with zero and
    // negative values; these sizes are used as divisors or must span at least one cell.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0 || s.agentMaxClimb < 0 ||
        s.tileSize < 16 || s.tileSize > 1024) {
        return NavMeshResult::Fail(NavMeshError::InvalidInput, "invalid build settings");
    }
    return NavMeshResult::Ok();
}

// Converts world lengths to whole cells, rounding against the agent: height and radius go up,
// climb goes down. With the defaults a radius of 0.5 over cells of 0.3 is 1.67 and becomes 2
// cells, so the voxel agent is never slimmer than the real one.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square but Recast wants an area in cells: a side of 8
    // becomes 64, a side of 20 becomes 400.
    c.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    c.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileSize;
    // The margin lets erosion and region building at a tile's edge see the geometry next door, so
    // that neighbouring tiles agree along their seam. A radius of 2 cells gives a border of 5 and
    // a grid of 128 + 2 * 5 = 138 cells a side.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
    c.detailSampleMaxError = c.ch * s.detailSampleMaxError;
    return c;
}

// Calls add(tile index) for every tile whose (border-expanded) area overlaps [lo, hi] in XZ.
template <class F>
void ForTilesOverlapping(const BuildPlan& plan, float loX, float loZ, float hiX, float hiZ, F&& add) {
    const float tileWorld = static_cast<float>(plan.config.tileSize) * plan.config.cs;
    const float border = static_cast<float>(plan.config.borderSize) * plan.config.cs;
    // The range is widened by the border because a tile also voxelises its margin. With the
    // defaults a tile is 38.4 wide and the border 1.5, so a point 38 from the origin gives
    // floor(36.5 / 38.4) = 0 and floor(39.5 / 38.4) = 1, and goes to both tiles.
    auto first = [&](float v, float origin) { return static_cast<int>(std::floor((v - border - origin) / tileWorld)); };
    auto last = [&](float v, float origin) { return static_cast<int>(std::floor((v + border - origin) / tileWorld)); };
    // The widened range can reach past the grid, so it is clamped to tiles that exist.
    int x0 = std::max(0, first(loX, plan.bmin[0])), x1 = std::min(plan.tilesX - 1, last(hiX, plan.bmin[0]));
    int z0 = std::max(0, first(loZ, plan.bmin[2])), z1 = std::min(plan.tilesZ - 1, last(hiZ, plan.bmin[2]));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) add(z * plan.tilesX + x);
    }
}

// Sorts by bounding box, so a tile may list a triangle that only passes near it; rasterising clips
// that away. It needs the tile counts and config already set in the plan.
void BucketGeometry(BuildPlan& plan) {
    const NavMeshInput& in = *plan.input;
    const auto tileCount = static_cast<std::size_t>(plan.tilesX) * static_cast<std::size_t>(plan.tilesZ);
    plan.triangles.assign(tileCount, {});
    plan.obstacles.assign(tileCount, {});
    for (std::size_t t = 0; t < in.triangleCount(); ++t) {
        const Vector3& a = in.vertices[in.indices[t * 3]];
        const Vector3& b = in.vertices[in.indices[t * 3 + 1]];
        const Vector3& c = in.vertices[in.indices[t * 3 + 2]];
        ForTilesOverlapping(plan, std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
                            std::max({a.z, b.z, c.z}), [&](int tile) {
                                plan.triangles[static_cast<std::size_t>(tile)].push_back(static_cast<int>(t));
                            });
    }
    for (std::size_t o = 0; o < in.obstacles.size(); ++o) {
        const auto& footprint = in.obstacles[o].footprint;
        // Fewer than three points enclose no area. Dropping them here means MarkObstacles gets
        // only real polygons.
        if (footprint.size() < 3) continue;
        float loX = footprint[0].x, hiX = loX, loZ = footprint[0].z, hiZ = loZ;
        for (const Vector3& p : footprint) {
            loX = std::min(loX, p.x), hiX = std::max(hiX, p.x);
            loZ = std::min(loZ, p.z), hiZ = std::max(hiZ, p.z);
        }
        ForTilesOverlapping(plan, loX, loZ, hiX, hiZ, [&](int tile) {
            plan.obstacles[static_cast<std::size_t>(tile)].push_back(static_cast<int>(o));
        });
    }
}

// The order matters: the config gives the cell size for the grid, the grid gives the tile counts,
// and the bucketing needs both.
NavMeshResult MakePlan(const NavMeshInput& input, const NavMeshBuildSettings& settings, BuildPlan& plan) {
    plan.input = &input;
    plan.settings = &settings;
    plan.config = MakeConfig(settings);
    rcCalcBounds(reinterpret_cast<const float*>(input.vertices.data()), static_cast<int>(input.vertices.size()),
                 plan.bmin, plan.bmax);
    plan.bmax[1] += settings.agentHeight;  // room above the highest surface for the walkable height
    int gridW = 0, gridH = 0;
    rcCalcGridSize(plan.bmin, plan.bmax, plan.config.cs, &gridW, &gridH);
    // Rounds up so that a partly filled last tile is kept: 300 cells at 128 a tile give (300 +
    // 127) / 128 = 3 tiles.
    plan.tilesX = (gridW + plan.config.tileSize - 1) / plan.config.tileSize;
    plan.tilesZ = (gridH + plan.config.tileSize - 1) / plan.config.tileSize;
    // 32-bit polygon references: salt (at least 10 bits), tile and polygon bits share 32.
    int tileBits = Log2(NextPow2(plan.tilesX * plan.tilesZ));
    // 32 bits less 10 of salt leave 22 for tile and polygon. A 5 by 5 grid rounds up to 32 tiles,
    // which takes 5 bits and leaves 17 for polygons. Beyond 16384 tiles fewer than 8 bits would be
    // left, and the build is refused.
    int polyBits = 22 - tileBits;
    if (polyBits < 8) {
        return NavMeshResult::Fail(NavMeshError::InvalidInput, "too many tiles: raise tileSize or cellSize");
    }
    // Capped at 16 bits, since Recast's polygon meshes use 16-bit indices.
    plan.maxPolysPerTile = 1 << std::min(polyBits, 16);
    BucketGeometry(plan);
    return NavMeshResult::Ok();
}

// Decides by the caller's mark first, then by slope. The marks are optional: a triangle past the
// end of `walkable` is judged by slope alone. The normal follows the winding, so a triangle facing
// down has a negative y and is not walkable. At a limit of 45 degrees the normal's y must exceed
// about 0.707.
unsigned char AreaOf(const NavMeshInput& in, int t, float walkableNormalY) {
    if (static_cast<std::size_t>(t) < in.walkable.size() && in.walkable[static_cast<std::size_t>(t)] == 0) {
        return RC_NULL_AREA;
    }
    const Vector3& a = in.vertices[in.indices[static_cast<std::size_t>(t) * 3]];
    const Vector3& b = in.vertices[in.indices[static_cast<std::size_t>(t) * 3 + 1]];
    const Vector3& c = in.vertices[in.indices[static_cast<std::size_t>(t) * 3 + 2]];
    Vector3 n = Normalized(glm::cross(b - a, c - a));
    return n.y > walkableNormalY ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

// Triangles that cannot be walked on are rasterised too, with a null area, because they still
// block the space they fill.
bool Rasterize(rcContext& ctx, const BuildPlan& plan, std::size_t tile, rcHeightfield& hf) {
    const NavMeshInput& in = *plan.input;
    const std::vector<int>& list = plan.triangles[tile];
    std::vector<int> tris(list.size() * 3);
    std::vector<unsigned char> areas(list.size());
    const float walkableNormalY = std::cos(plan.config.walkableSlopeAngle * Scalar::Deg2Rad);
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto t = static_cast<std::size_t>(list[i]);
        for (std::size_t k = 0; k < 3; ++k) tris[i * 3 + k] = static_cast<int>(in.indices[t * 3 + k]);
        areas[i] = AreaOf(in, list[i], walkableNormalY);
    }
    // The whole vertex array is passed with only this tile's triangles, so the indices need no
    // remapping.
    return rcRasterizeTriangles(&ctx, reinterpret_cast<const float*>(in.vertices.data()),
                                static_cast<int>(in.vertices.size()), tris.data(), areas.data(),
                                static_cast<int>(list.size()), hf, plan.config.walkableClimb);
}

// Each footprint is treated as a convex outline in XZ, and only surface between minY and maxY is
// cut. The y written with each point merely completes the triple.
void MarkObstacles(rcContext& ctx, const BuildPlan& plan, std::size_t tile, rcCompactHeightfield& chf) {
    std::vector<float> verts;
    for (int o : plan.obstacles[tile]) {
        const NavMeshInput::Obstacle& obstacle = plan.input->obstacles[static_cast<std::size_t>(o)];
        verts.clear();
        for (const Vector3& p : obstacle.footprint) verts.insert(verts.end(), {p.x, obstacle.minY, p.z});
        rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(obstacle.footprint.size()), obstacle.minY,
                             obstacle.maxY, RC_NULL_AREA, chf);
    }
}

// Watershed leaves the switch because it alone needs the distance field, which must exist before
// its regions are built. Layers takes no merge area, so regionMergeSize has no effect there.
bool BuildRegions(rcContext& ctx, const BuildPlan& plan, rcCompactHeightfield& chf) {
    const rcConfig& c = plan.config;
    switch (plan.settings->partition) {
        case NavMeshPartition::Monotone:
            return rcBuildRegionsMonotone(&ctx, chf, c.borderSize, c.minRegionArea, c.mergeRegionArea);
        case NavMeshPartition::Layers: return rcBuildLayerRegions(&ctx, chf, c.borderSize, c.minRegionArea);
        case NavMeshPartition::Watershed: break;
    }
    return rcBuildDistanceField(&ctx, chf) &&
           rcBuildRegions(&ctx, chf, c.borderSize, c.minRegionArea, c.mergeRegionArea);
}

// Voxelises one tile down to its compact heightfield with regions; null on failure.
std::unique_ptr<rcCompactHeightfield, CompactDeleter> Voxelise(rcContext& ctx, const BuildPlan& plan, std::size_t tile,
                                                               const rcConfig& c, std::string& error) {
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        error = "cannot allocate the heightfield";
        return nullptr;
    }
    if (!Rasterize(ctx, plan, tile, *hf)) {
        error = "cannot rasterise the triangles";
        return nullptr;
    }
    // These filters re-mark spans in place and must run before the compact field, which keeps only
    // walkable spans. The low-hanging step goes first so that the spans it opens still face the
    // ledge and headroom checks.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf)) {
        error = "cannot build the compact heightfield";
        return nullptr;
    }
    // The solid field is no longer needed; freeing it now lowers the peak memory, as several
    // threads hold tiles at once.
    hf.reset();
    // Obstacles are cut before erosion so agents keep their radius from them.
    MarkObstacles(ctx, plan, tile, *chf);
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf) || !BuildRegions(ctx, plan, *chf)) {
        error = "cannot partition the walkable area";
        return nullptr;
    }
    return chf;
}

void CreateTileData(const BuildPlan& plan, int tileX, int tileZ, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                    TileOutput& out) {
    // Replaces Recast's area codes with the engine's own. The query filter includes kNavPolyWalk,
    // so a polygon with flags 0 is passed over by queries.
    for (int i = 0; i < pmesh.npolys; ++i) {
        bool walk = pmesh.areas[i] == RC_WALKABLE_AREA;
        pmesh.areas[i] = walk ? kNavAreaGround : RC_NULL_AREA;
        pmesh.flags[i] = walk ? kNavPolyWalk : 0;
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh.verts;
    p.vertCount = pmesh.nverts;
    p.polys = pmesh.polys;
    p.polyAreas = pmesh.areas;
    p.polyFlags = pmesh.flags;
    p.polyCount = pmesh.npolys;
    p.nvp = pmesh.nvp;
    p.detailMeshes = dmesh.meshes;
    p.detailVerts = dmesh.verts;
    p.detailVertsCount = dmesh.nverts;
    p.detailTris = dmesh.tris;
    p.detailTriCount = dmesh.ntris;
    // These three are in world units, unlike the cell counts in the config. The climb ends up in
    // the tile header, where NavMesh::FindLocation reads it.
    p.walkableHeight = plan.settings->agentHeight;
    p.walkableRadius = plan.settings->agentRadius;
    p.walkableClimb = plan.settings->agentMaxClimb;
    p.tileX = tileX;
    // Detour calls the second grid axis y; here it is the world's z.
    p.tileY = tileZ;
    rcVcopy(p.bmin, pmesh.bmin);
    rcVcopy(p.bmax, pmesh.bmax);
    p.cs = plan.config.cs;
    p.ch = plan.config.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) out.error = "cannot create the tile data";
}

// Returning without an error leaves the slot empty, which Assemble skips. That is the result for a
// tile with no triangles, no contours or no polygons.
void BuildTile(const BuildPlan& plan, std::size_t tile, TileOutput& out) {
    if (plan.triangles[tile].empty()) return;
    rcContext ctx(false);
    // Undoes z * tilesX + x: with 4 tiles across, tile 6 is x 2, z 1.
    const int tileX = static_cast<int>(tile) % plan.tilesX;
    const int tileZ = static_cast<int>(tile) / plan.tilesX;
    // A copy, because the bounds differ for each tile and the plan is shared between threads.
    rcConfig c = plan.config;
    const float tileWorld = static_cast<float>(c.tileSize) * c.cs;
    const float border = static_cast<float>(c.borderSize) * c.cs;
    rcVcopy(c.bmin, plan.bmin);
    rcVcopy(c.bmax, plan.bmax);
    // The bounds take in the border on each side and must span exactly config.width cells. With
    // the defaults and an origin at 0, tile 1 runs from 36.9 to 78.3, which is 41.4 or 138 cells
    // of 0.3.
    c.bmin[0] = plan.bmin[0] + static_cast<float>(tileX) * tileWorld - border;
    c.bmin[2] = plan.bmin[2] + static_cast<float>(tileZ) * tileWorld - border;
    c.bmax[0] = plan.bmin[0] + static_cast<float>(tileX + 1) * tileWorld + border;
    c.bmax[2] = plan.bmin[2] + static_cast<float>(tileZ + 1) * tileWorld + border;

    auto chf = Voxelise(ctx, plan, tile, c, out.error);
    if (!chf) return;
    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) {
        out.error = "cannot trace the contours";
        return;
    }
    if (cset->nconts == 0) return;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    // The detail step samples heights from the compact field, so that field has to live until
    // here.
    if (!pmesh || !dmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh)) {
        out.error = "cannot build the polygon mesh";
        return;
    }
    if (pmesh->npolys == 0) return;
    // A larger polygon index would not fit the bits a reference keeps for it.
    if (pmesh->npolys > plan.maxPolysPerTile) {
        out.error = "a tile has more polygons than fit its references: lower tileSize";
        return;
    }
    CreateTileData(plan, tileX, tileZ, *pmesh, *dmesh, out);
}

void BuildAllTiles(const BuildPlan& plan, std::vector<TileOutput>& outputs) {
    // Sized before the threads start and not resized while they run, so the reference each worker
    // holds stays valid.
    outputs.assign(plan.triangles.size(), {});
    int threads = plan.settings->threads > 0 ? plan.settings->threads
                                             : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, static_cast<int>(outputs.size()));
    // Workers take the next tile from a shared counter instead of a fixed share, so a few costly
    // tiles do not leave the others idle. Each index is handed out once.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < outputs.size(); i = next++) BuildTile(plan, i, outputs[i]);
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread does a share of the work itself; with one thread no
    // pool is started. The joins make every slot's contents visible to Assemble.
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

NavMeshResult Assemble(const BuildPlan& plan, std::vector<TileOutput>& outputs, dtNavMesh& mesh) {
    dtNavMeshParams params{};
    rcVcopy(params.orig, plan.bmin);
    params.tileWidth = static_cast<float>(plan.config.tileSize) * plan.config.cs;
    params.tileHeight = params.tileWidth;
    // The origin, tile size and both limits must match what MakePlan used for its bit budget and
    // BuildTile for its bounds, or tiles would land in the wrong place.
    params.maxTiles = NextPow2(plan.tilesX * plan.tilesZ);
    params.maxPolys = plan.maxPolysPerTile;
    if (dtStatusFailed(mesh.init(&params)))
        return NavMeshResult::Fail(NavMeshError::BuildFailed, "cannot set up the mesh");
    NavMeshResult result = NavMeshResult::Ok();
    for (TileOutput& out : outputs) {
        // Keeps the first error in tile order, so the message does not depend on thread timing.
        // The loop goes on after an error because the remaining buffers still have to be freed.
        if (result && !out.error.empty()) result = NavMeshResult::Fail(NavMeshError::BuildFailed, out.error);
        if (!out.data) continue;
        // DT_TILE_FREE_DATA makes the mesh own the buffer once the tile is added. A buffer that
        // was not taken is freed below.
        if (result && dtStatusSucceed(mesh.addTile(out.data, out.size, DT_TILE_FREE_DATA, 0, nullptr))) continue;
        if (result) result = NavMeshResult::Fail(NavMeshError::BuildFailed, "cannot add a tile");
        dtFree(out.data);
    }
    return result;
}

}  // namespace

// `out` is assigned only at the very end, so a failed build leaves it as it was.
NavMeshResult NavMeshBuilder::Build(const NavMeshInput& input, const NavMeshBuildSettings& settings, NavMesh& out) {
    if (NavMeshResult r = Validate(input, settings); !r) return r;
    BuildPlan plan;
    if (NavMeshResult r = MakePlan(input, settings, plan); !r) return r;
    std::vector<TileOutput> outputs;
    BuildAllTiles(plan, outputs);

    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) return NavMeshResult::Fail(NavMeshError::BuildFailed, "out of memory");
    NavMeshResult result = Assemble(plan, outputs, *mesh);
    if (!result) {
        dtFreeNavMesh(mesh);
        return result;
    }
    // Create takes over the mesh at once, and its Impl frees it if the query cannot be set up, so
    // it must not be freed again here.
    auto impl = NavMesh::Impl::Create(mesh);
    if (!impl) return NavMeshResult::Fail(NavMeshError::BuildFailed, "cannot set up mesh queries");
    // Replaces the whole object, so end extents set on `out` earlier return to their defaults.
    out = NavMesh(std::move(impl));
    return result;
}

}  // namespace engine
