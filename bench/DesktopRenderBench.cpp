// Frames per second and draw calls of the desktop renderer at 1280x720: the generated summer
// forest "Main" as a player first sees it, the synthetic forest (2,000 trees, 500 items), the
// fill limit (one full-screen quad with the terrain's shader: the cheapest frame that still
// touches every pixel) and an empty scene (clear and present only). Starts its own Xvfb
// when DISPLAY is unset, so that it runs with Mesa's software renderer on any machine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshView.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/VirtualDisplay.h"
#include "tests/fixtures/desktop/ForestScene.h"

namespace {

platform::VirtualDisplay& Display() {
    static platform::VirtualDisplay display;
    return display;
}

// `build` fills the world; it may step frames through `frame` (scene loads) and says false
// when the scene could not be made.
using Build = bool (*)(engine::World&, platform::DesktopPlatform&);

void RunFrames(benchmark::State& state, Build build) {
    std::string error;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Display().Launch(error)) {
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
    if (!build(*world, desktop)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < 3; ++i) desktop.Frame();  // meshes and textures are made on first use
    for (auto _ : state) desktop.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = desktop.lastStats().drawCalls;
    state.counters["instances"] = desktop.lastStats().instances;
    state.counters["triangles"] = static_cast<double>(desktop.lastStats().triangles);
    world.reset();
}

void BM_MainFrame1280x720(benchmark::State& state) {
    RunFrames(state, [](engine::World& w, platform::DesktopPlatform& desktop) {
        StartGame(w, "Main");
        for (int i = 0; i < 600 && (w.scenes().loading() || w.scenes().activeScene().name != "Main"); ++i)
            desktop.Frame();
        for (int i = 0; i < 60; ++i)  // the squirrel lands, the camera settles
            desktop.Frame();
        return w.scenes().activeScene().name == "Main";
    });
}
void BM_FillLimit1280x720(benchmark::State& state) {
    RunFrames(state, [](engine::World& w, platform::DesktopPlatform&) {
        ForestScene::BuildEmpty(w);  // the camera at (0, 2, 0) looks along +Z, 60 degrees high
        engine::SceneObject& quad = w.CreateObject("Screen");
        quad.transform().SetPosition({0, 2, 1});
        quad.transform().SetScale({2.2f, 1.25f, 1});  // a little more than the view at 1 unit
        auto& view = quad.Attach<engine::MeshView>();
        view.mesh = "Quad";
        view.materialName = "ForestGround";  // textured, shaded as terrain
        return true;
    });
}
void BM_ForestFrame1280x720(benchmark::State& state) {
    RunFrames(state, [](engine::World& w, platform::DesktopPlatform&) {
        ForestScene::Build(w);
        return true;
    });
}
void BM_EmptyFrame1280x720(benchmark::State& state) {
    RunFrames(state, [](engine::World& w, platform::DesktopPlatform&) {
        ForestScene::BuildEmpty(w);
        return true;
    });
}

}  // namespace

BENCHMARK(BM_MainFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_FillLimit1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ForestFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_EmptyFrame1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
