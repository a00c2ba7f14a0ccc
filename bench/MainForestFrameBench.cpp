// The generated summer forest "Main" headless: its background load from the title scene,
// and whole frames with every object it holds while the squirrel runs a long route through
// it (managers, locomotion, cameras, item and collectible routines, physics, triggers).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "bench/ForestRun.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "engine/ui/UiInputSystem.h"
#include "game/core/Managers.h"
#include "game/interface/WindowGame.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"

namespace {

using namespace forest_bench;

constexpr const char* kScene = "Main";

bool InScene(engine::World& world) { return forest_bench::InScene(world, kScene); }

// The timed frame, out of line so that an instruction profiler can count it alone.
[[gnu::noinline]] void TimedFrame(RouteRunner& route, engine::World& world) {
    route.Steer();
    world.Step(kFrame);
}

void BM_MainFrame(benchmark::State& state) {
    ScratchFolder folder;
    std::unique_ptr<engine::World> world = StartAtMenu(folder.path + "/files");
    world->scenes().LoadInBackground(kScene);
    for (int i = 0; i < 600 && !InScene(*world); ++i) world->Step(kFrame);
    if (!InScene(*world) || !Managers::Of(*world).playerManager || !Managers::Of(*world).playerManager->playerMove) {
        state.SkipWithError("Main did not load");
        return;
    }
    RouteRunner route(*world);
    for (int i = 0; i < 120; ++i) {  // running, item routines settled
        route.Steer();
        world->Step(kFrame);
    }
    const std::uint64_t allocationsBefore = bench_alloc::Allocations();
    for (auto _ : state) TimedFrame(route, *world);
    const std::uint64_t allocations = bench_alloc::Allocations() - allocationsBefore;
    RequireRunning(state, route);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_per_real"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    state.counters["route_points"] = route.reached();
    world.reset();
}
BENCHMARK(BM_MainFrame)->Unit(benchmark::kMicrosecond)->Iterations(kRouteFrames);

// The HUD with every bar and control showing (everything under the game window active):
// the whole frame (BM_MainFrameHud), and its interface layout alone (BM_HudLayout), the part
// of the HUD's cost that every frame pays (its controls' own calls are in the frame).
struct FullHudRun {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<RouteRunner> route;  // null when the HUD did not come up
    int shown = 0;
};

FullHudRun MainWithFullHud(const std::string& folder, benchmark::State& state) {
    FullHudRun run;
    run.world = StartAtMenu(folder);
    engine::World* world = run.world.get();
    world->scenes().LoadInBackground(kScene);
    for (int i = 0; i < 600 && !InScene(*world); ++i) world->Step(kFrame);
    WindowGame* window = InScene(*world) ? world->FindFirstOfType<WindowGame>(true) : nullptr;
    if (!window || !window->sceneObject().activeInTree() || !Managers::Of(*world).playerManager ||
        !Managers::Of(*world).playerManager->playerMove) {
        state.SkipWithError("Main did not load with its HUD showing");
        return run;
    }
    run.route = std::make_unique<RouteRunner>(*world);
    for (int i = 0; i < 120; ++i) TimedFrame(*run.route, *world);
    std::vector<engine::SceneObject*> hidden;
    window->sceneObject().VisitHierarchy(true, [&](const engine::SceneObject& o) {
        if (!o.activeFlag()) hidden.push_back(const_cast<engine::SceneObject*>(&o));
        return true;
    });
    for (engine::SceneObject* o : hidden) o->Activate(true);
    run.shown = static_cast<int>(hidden.size());
    for (int i = 0; i < 30; ++i) TimedFrame(*run.route, *world);
    return run;
}

void BM_MainFrameHud(benchmark::State& state) {
    ScratchFolder folder;
    FullHudRun run = MainWithFullHud(folder.path + "/files", state);
    if (!run.route) return;
    const auto& ui = run.world->GetSystem<engine::UiInputSystem>();
    double layoutVisits = 0;
    const std::uint64_t allocationsBefore = bench_alloc::Allocations();
    for (auto _ : state) {
        TimedFrame(*run.route, *run.world);
        layoutVisits += static_cast<double>(ui.layoutVisits());
    }
    const std::uint64_t allocations = bench_alloc::Allocations() - allocationsBefore;
    RequireRunning(state, *run.route);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["layout_visits"] = layoutVisits / frames;
    state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["shown"] = run.shown;
    run.route.reset();
    run.world.reset();
}
BENCHMARK(BM_MainFrameHud)->Unit(benchmark::kMicrosecond)->Iterations(kRouteFrames);

void BM_HudLayout(benchmark::State& state) {
    ScratchFolder folder;
    FullHudRun run = MainWithFullHud(folder.path + "/files", state);
    if (!run.route) return;
    auto& ui = run.world->GetSystem<engine::UiInputSystem>();
    for (auto _ : state) ui.LayoutAll();
    state.counters["shown"] = run.shown;
    run.route.reset();
    run.world.reset();
}
BENCHMARK(BM_HudLayout)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// From the title scene's play request to the forest running: wall time and frames.
void BM_MainBackgroundLoad(benchmark::State& state) {
    double frames = 0, ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder folder;
        std::unique_ptr<engine::World> world = StartAtMenu(folder.path + "/files");
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        world->scenes().LoadInBackground(kScene);
        int n = 0;
        for (; n < 600 && !InScene(*world); ++n) world->Step(kFrame);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frames += n;
        if (!InScene(*world)) state.SkipWithError("Main did not load");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["ms"] = ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainBackgroundLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
