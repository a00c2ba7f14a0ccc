// Navigation on a synthetic forest: 1 km x 1 km of rolling ground (1 m heightfield grid) with
// 2,000 tree trunks cut out as cylinders.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavPoint.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavRoute.h"

namespace {

using engine::Vector3;

// The field starts at the origin, so ground coordinates run from 0 to kSize on X and Z, not from
// minus half to plus half.
constexpr float kSize = 1000;
constexpr int kTrunks = 2000;

// The heightfield samples, the trunks and the query points all take their height from this one
// formula, so they agree without a lookup in the mesh. The two waves together stay within 4.5 of
// zero.
float GroundHeight(float x, float z) {
    return 3.0f * std::sin(x / 60.0f) * std::cos(z / 45.0f) + 1.5f * std::sin(x / 17.0f + z / 23.0f);
}

// Built on the first call and kept for the whole run, so the benchmarks share one input. The
// generator's fixed seed keeps the trunk layout the same between runs with the same standard
// library.
const engine::NavMeshInput& Forest() {
    static const engine::NavMeshInput input = [] {
        engine::NavMeshInput in;
        engine::NavMeshInput::Heightfield field;
        // Samples sit on both edges: 1000 intervals of 1 m need 1001 samples per side.
        field.columns = field.rows = static_cast<int>(kSize) + 1;
        field.spacing = 1;
        for (int z = 0; z < field.rows; ++z) {
            for (int x = 0; x < field.columns; ++x) {
                field.heights.push_back(GroundHeight(static_cast<float>(x), static_cast<float>(z)));
            }
        }
        in.AddHeightfield(field);
        std::mt19937 rng(7);
        // Centres stay 5 from the edges and radii below 0.9, so each trunk stands wholly over the
        // field.
        std::uniform_real_distribution<float> where(5, kSize - 5), radius(0.3f, 0.9f);
        for (int i = 0; i < kTrunks; ++i) {
            float x = where(rng), z = where(rng);
            in.AddCylinderObstacle({x, GroundHeight(x, z) - 1, z}, radius(rng), 14);
        }
        return in;
    }();
    return input;
}

// The first call pays for a whole build with default settings. Callers fetch the mesh before their
// timed loop to keep that cost out of the figures.
const engine::NavMesh& ForestMesh() {
    static const engine::NavMesh mesh = [] {
        engine::NavMesh m;
        engine::NavMeshResult result = engine::NavMeshBuilder::Build(Forest(), {}, m);
        if (!result) std::fprintf(stderr, "forest build failed: %s\n", result.message.c_str());
        return m;
    }();
    return mesh;
}

// Start and end points 200 units apart, spread over the forest.
std::vector<std::pair<Vector3, Vector3>> Queries() {
    std::vector<std::pair<Vector3, Vector3>> queries;
    std::mt19937 rng(11);
    // Starts lie between 150 and 850, yet a 200-unit leg can leave the field: from x = 160 heading
    // straight towards negative X it ends at -40. Such pairs find no mesh near that end and are
    // drawn again, like those in a trunk.
    std::uniform_real_distribution<float> where(150, kSize - 150), angle(0, 6.2831853f);
    while (queries.size() < 64) {
        float x = where(rng), z = where(rng), a = angle(rng);
        float ex = x + 200 * std::cos(a), ez = z + 200 * std::sin(a);
        Vector3 from(x, GroundHeight(x, z), z), to(ex, GroundHeight(ex, ez), ez);
        engine::NavPoint a0, b0;
        // Skip ends that fall inside a trunk.
        if (ForestMesh().NearestPoint(from, 0.2f, a0) && ForestMesh().NearestPoint(to, 0.2f, b0)) {
            // The snapped points are stored, not the drawn ones, so each query begins and ends on
            // the mesh.
            queries.emplace_back(a0.position, b0.position);
        }
    }
    return queries;
}

void BM_NavMeshBuildForest(benchmark::State& state) {
    const engine::NavMeshInput& input = Forest();
    engine::NavMeshBuildSettings settings;
    settings.threads = static_cast<int>(state.range(0));  // 0: all hardware threads
    int polygons = 0;
    for (auto _ : state) {
        engine::NavMesh mesh;
        engine::NavMeshResult result = engine::NavMeshBuilder::Build(input, settings, mesh);
        if (!result) state.SkipWithError(result.message.c_str());
        polygons = mesh.polygonCount();
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = static_cast<double>(input.triangleCount());
}
// Runs once with all threads and once with one. Real time is reported because the main thread's
// CPU time would miss work done on other threads.
BENCHMARK(BM_NavMeshBuildForest)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NavMeshPath200(benchmark::State& state) {
    const engine::NavMesh& mesh = ForestMesh();
    const auto queries = Queries();
    engine::NavRoute path;
    std::size_t i = 0, complete = 0, corners = 0, done = 0;
    for (auto _ : state) {
        // The 64 queries repeat in order, so iteration 64 takes query 0 again.
        const auto& [from, to] = queries[i++ % queries.size()];
        engine::RouteStatus status = mesh.FindPath(from, to, path);
        // Routes with another status still add their corners to the average below.
        complete += status == engine::RouteStatus::Whole ? 1 : 0;
        corners += path.corners().size();
        ++done;
        benchmark::DoNotOptimize(path.corners().data());
    }
    state.counters["complete%"] = 100.0 * static_cast<double>(complete) / static_cast<double>(done);
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(done);
}
BENCHMARK(BM_NavMeshPath200)->Unit(benchmark::kMicrosecond);

void BM_NavMeshSamplePosition(benchmark::State& state) {
    const engine::NavMesh& mesh = ForestMesh();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> where(0, kSize);
    std::vector<Vector3> points;
    for (int i = 0; i < 256; ++i) {
        float x = where(rng), z = where(rng);
        // Points start half a unit above the ground and may fall on a trunk, so lookups that find
        // nothing are timed too.
        points.emplace_back(x, GroundHeight(x, z) + 0.5f, z);
    }
    engine::NavPoint hit;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.NearestPoint(points[i++ % points.size()], 1, hit));
}
BENCHMARK(BM_NavMeshSamplePosition)->Unit(benchmark::kMicrosecond);

}  // namespace
