// Headless frames of the generated forests beyond the plain summer run: the winter scene with
// its snowfall, heaps and ice acorns, and the summer scene with a young child following the
// squirrel along its route.

#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/ForestRun.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildScript.h"
#include "game/family/ChildStageProgress.h"

namespace {

using namespace forest_bench;

// The timed frame, out of line so that an instruction profiler can count it alone.
[[gnu::noinline]] void TimedFrame(RouteRunner& route, engine::World& world) {
    route.Steer();
    world.Step(kFrame);
}

// `every600` runs between frames once every 600 (10 s of game time).
template <class Hook>
void RunRoute(benchmark::State& state, engine::World& world, RouteRunner& route, Hook every600) {
    for (int i = 0; i < 120; ++i) TimedFrame(route, world);  // running, routines settled
    int frame = 0;
    const std::uint64_t allocationsBefore = bench_alloc::Allocations();
    for (auto _ : state) {
        TimedFrame(route, world);
        if (++frame % 600 == 0) every600();
    }
    const std::uint64_t allocations = bench_alloc::Allocations() - allocationsBefore;
    RequireRunning(state, route);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_per_real"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    state.counters["route_points"] = route.reached();
}

void BM_WinterFrame(benchmark::State& state) {
    ScratchFolder folder;
    std::unique_ptr<engine::World> world = StartIn(folder.path + "/files", "Winter");
    if (!world) {
        state.SkipWithError("Winter did not load");
        return;
    }
    RouteRunner route(*world);
    RunRoute(state, *world, route, [] {});
    world.reset();
}
BENCHMARK(BM_WinterFrame)->Unit(benchmark::kMicrosecond)->Iterations(kRouteFrames);

void BM_MainFrameWithChild(benchmark::State& state) {
    ScratchFolder folder;
    std::unique_ptr<engine::World> world = StartIn(folder.path + "/files", "Main");
    ChildManager* child = world ? Managers::Of(*world).childManager.get() : nullptr;
    if (!child) {
        state.SkipWithError("Main did not load with its child manager");
        return;
    }
    // A young child, called out with its key, follows the squirrel.
    Managers::Of(*world).playerManager->haveWife = true;
    ChildStageProgress::Add(*child, 1, false);
    child->AddStageProgress(100, false);
    RouteRunner route(*world, 0.7f);  // slower than the child's follow speed, so that it keeps up
    for (int i = 0; i < 30; ++i) world->Step(kFrame);
    route.input().Tap("ChildCall");
    for (int i = 0; i < 180; ++i) world->Step(kFrame);
    using State = ChildScript::ChildState;
    if (child->childStage != 2 || (child->state != State::FOLLOWING && child->state != State::IDLE)) {
        state.SkipWithError("the child does not follow");
        return;
    }
    // A child left behind (stuck, or beyond the spawn radius) is called again, as a player
    // would; the counters say how often it was out with the squirrel at those looks.
    int looks = 0, with = 0;
    const auto withSquirrel = [child] {
        const State s = child->state;
        return s == State::FOLLOWING || s == State::IDLE || s == State::BACK_SITTING || s == State::ATTACK ||
               s == State::SUMMON;
    };
    RunRoute(state, *world, route, [&] {
        ++looks;
        if (withSquirrel())
            ++with;
        else
            route.input().Tap("ChildCall");
    });
    state.counters["child_out_share"] = looks > 0 ? static_cast<double>(with) / looks : 0;
    world.reset();
}
BENCHMARK(BM_MainFrameWithChild)->Unit(benchmark::kMicrosecond)->Iterations(kRouteFrames);

}  // namespace
