// Frames per second and draw calls of the desktop renderer at 1280x720: the synthetic forest
// (2,000 trees, 500 items) and an empty scene (clear and present only). Starts its own Xvfb
// when DISPLAY is unset, so that it runs with Mesa's software renderer on any machine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/VirtualDisplay.h"
#include "tests/fixtures/desktop/ForestScene.h"

namespace {

platform::VirtualDisplay& Display() {
    static platform::VirtualDisplay display;
    return display;
}

void RunFrames(benchmark::State& state, void (*build)(engine::World&)) {
    std::string error;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Display().Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto data = std::filesystem::temp_directory_path() / "ht_desktop_bench";
    auto world = std::make_unique<engine::World>(engine::WorldOptions{1, "", data.string()});
    platform::DesktopPlatform desktop;
    platform::DesktopOptions options;
    options.vsync = false;
    if (!desktop.Open(*world, options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    build(*world);
    for (int i = 0; i < 3; ++i)
        desktop.Frame();  // meshes and textures are made on first use
    for (auto _ : state)
        desktop.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = desktop.lastStats().drawCalls;
    state.counters["instances"] = desktop.lastStats().instances;
    state.counters["triangles"] = static_cast<double>(desktop.lastStats().triangles);
    world.reset();
}

void BM_ForestFrame1280x720(benchmark::State& state) {
    RunFrames(state, [](engine::World& w) { ForestScene::Build(w); });
}
void BM_EmptyFrame1280x720(benchmark::State& state) {
    RunFrames(state, [](engine::World& w) { ForestScene::BuildEmpty(w); });
}

}  // namespace

BENCHMARK(BM_ForestFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_EmptyFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
