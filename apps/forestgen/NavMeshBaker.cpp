/*
 * Turns a finished layout into the input of the navigation mesh builder and runs the build. The
 * land's height grid goes in first, then trunks, homes and solid decor as obstacles, and last the
 * lake, the one part that depends on the season: an obstacle in summer, extra walkable triangles
 * in winter. Nothing is kept between calls, so each bake depends just on its arguments, and the
 * layout is only read.
 */
#include "apps/forestgen/NavMeshBaker.h"

#include <stdexcept>

#include "engine/navigation/NavMeshBuilder.h"

namespace forestgen {
namespace {

using engine::Vector3;

// The layout computes in double and the engine takes float; narrowing happens here, after the sums
// are done.
Vector3 V(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// A regular polygon around a centre, without trigonometry so that every machine agrees:
// the vertices of a regular 16-gon, precomputed.
constexpr double kRing16[16][2] = {
    {1, 0},  {0.92388, 0.382683},   {0.707107, 0.707107},   {0.382683, 0.92388},
    {0, 1},  {-0.382683, 0.92388},  {-0.707107, 0.707107},  {-0.92388, 0.382683},
    {-1, 0}, {-0.92388, -0.382683}, {-0.707107, -0.707107}, {-0.382683, -0.92388},
    {0, -1}, {0.382683, -0.92388},  {0.707107, -0.707107},  {0.92388, -0.382683},
};

// Rough obstacle footprints of the decor templates at scale 1 (half sizes).
double DecorRadius(const std::string& tpl) {
    // A radius of 0 means no obstacle, and a template not named here falls through to 0 as well.
    // New decor that should block creatures needs its own line, or the mesh will run straight
    // through it.
    if (tpl == "Boulder") return 1.1;
    if (tpl == "FallenGiant") return 0;  // lies along the ground: added as a box below
    if (tpl == "DeadTree") return 0.5;
    if (tpl == "GiantAmanita") return 0.3;
    return 0;  // bushes: creatures walk through
}

}  // namespace

engine::NavMeshBuildSettings NavMeshBaker::Settings(int threads) {
    engine::NavMeshBuildSettings s;
    s.agentRadius = 0.4f;
    s.agentHeight = 1.0f;
    s.agentMaxClimb = 0.5f;
    s.agentMaxSlope = 40.0f;
    s.cellSize = 0.6f;
    s.cellHeight = 0.2f;
    s.tileSize = 80;
    s.regionMinSize = 6;
    s.regionMergeSize = 20;
    s.edgeMaxLength = 20;
    s.edgeMaxError = 1.5f;
    s.detailSampleDistance = 8;
    s.detailSampleMaxError = 1.5f;
    s.partition = engine::NavMeshPartition::Monotone;
    s.threads = threads;
    return s;
}

engine::NavMeshInput NavMeshBaker::Input(const ForestLayout& layout, Season season) {
    const ForestLand& land = layout.land();
    engine::NavMeshInput input;
    engine::NavMeshInput::Heightfield field;
    field.origin = V(-ForestLand::kHalfSize, land.originY(), -ForestLand::kHalfSize);
    field.columns = ForestLand::kSamples;
    field.rows = ForestLand::kSamples;
    field.spacing = static_cast<float>(ForestLand::kSpacing);
    field.heights = land.heights();
    input.AddHeightfield(field);

    for (const TreePlan& t : layout.trees()) {
        const Species& s = TreeSpecies()[static_cast<std::size_t>(t.species)];
        // The cylinder starts 1 below the tree's position and is 1 taller to make up for it, so
        // the trunk leaves no gap where the ground falls away beside it. A trunk 10 high at scale
        // 1.5 gets height 16 and still ends 15 above its position.
        input.AddCylinderObstacle(V(t.position.x, t.position.y - 1, t.position.z),
                                  static_cast<float>(s.trunkRadius * t.scale),
                                  static_cast<float>(s.trunkHeight * t.scale + 1));
    }
    for (const HomePlan& h : layout.homes())
        input.AddCylinderObstacle(V(h.position.x, h.position.y - 1, h.position.z), 0.62f, 9);
    for (const DecorPlan& d : layout.decor()) {
        if (d.templateName == "FallenGiant") {
            // Lies along X (yaw 90): 16 m long, 2.2 m thick.
            input.AddBoxObstacle(V(d.position.x, d.position.y + 1.1, d.position.z), V(17, 3, 2.6));
            continue;
        }
        // Radius and height both grow with the scale: a Boulder at scale 2 gets radius 2.2 and
        // height 7, reaching 6 above its position.
        const double r = DecorRadius(d.templateName) * d.scale;
        if (r > 0)
            input.AddCylinderObstacle(V(d.position.x, d.position.y - 1, d.position.z), static_cast<float>(r),
                                      static_cast<float>(3 * d.scale + 1));
    }

    const Point2 c = land.lakeCentre();
    const double r = land.lakeRadius();
    if (season == Season::Summer) {
        engine::NavMeshInput::Obstacle lake;
        // The corners lie at 95% of the lake's radius, so a radius of 40 is cut out to 38. Their y
        // stays 0 because minY and maxY give the vertical extent.
        for (const auto& p : kRing16) lake.footprint.push_back(V(c.x + p[0] * r * 0.95, 0, c.z + p[1] * r * 0.95));
        lake.minY = static_cast<float>(land.originY() - 1);
        lake.maxY = static_cast<float>(land.waterLevel() + 0.5);
        input.obstacles.push_back(std::move(lake));
    } else {
        // The ice: a flat disc at the water's level.
        std::vector<Vector3> vertices{V(c.x, land.waterLevel(), c.z)};
        std::vector<std::uint32_t> indices;
        // Vertex 0 is the centre and the ring takes 1 to 16, which the index arithmetic below
        // relies on. The ice uses the full radius, unlike the summer cut-out.
        for (const auto& p : kRing16) vertices.push_back(V(c.x + p[0] * r, land.waterLevel(), c.z + p[1] * r));
        // One triangle for each ring edge: i = 0 gives 0, 2, 1, and i = 15 wraps round to 0, 1,
        // 16, which closes the disc.
        for (std::uint32_t i = 0; i < 16; ++i) {
            // Counter-clockwise seen from above, so that the walkable side faces up.
            indices.insert(indices.end(), {0, 1 + (i + 1) % 16, 1 + i});
        }
        input.AddTriangles(vertices, indices);
    }
    return input;
}

engine::NavMesh NavMeshBaker::Bake(const ForestLayout& layout, Season season, int threads) {
    engine::NavMesh mesh;
    engine::NavMeshResult r = engine::NavMeshBuilder::Build(Input(layout, season), Settings(threads), mesh);
    if (!r) throw std::runtime_error("navigation mesh: " + r.message);
    return mesh;
}

}  // namespace forestgen
