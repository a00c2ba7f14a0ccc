// The whole headless frame with the squirrel running in circles through the test forest and
// its two homes: managers, locomotion, cameras, item routines, physics, interface.
//
// Arguments: extra items (copies of the forest's own, scattered over a 60 x 60 patch around
// the squirrel's path), extra trees (copies of a forest tree on a square grid over the rest
// of the terrain, outside the squirrel's running circle) and the grid's spacing in metres
// (below about 4.6 m neighbouring crowns overlap). The difference between two rows over the
// difference in trees or items is the cost of one more; the first row is the test forest
// with 300 extra items, the usual reference.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/ScratchFolder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/ObjectWriter.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/world/ItemScript.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTerrainHalf = 58.0f;    // extra trees stay this far from the centre on X and Z
constexpr float kRunningRadius = 36.0f;  // no extra tree within this of the centre

struct ForestSize {
    int items = 300;
    int trees = 0;
    float spacing = 4;
};

float GroundAt(engine::World& world, float x, float z) {
    engine::SceneObject* terrain = world.Find("Terrain");
    const auto* collider = terrain ? terrain->FindComponent<engine::TerrainCollider>() : nullptr;
    if (!collider) return 0;
    const engine::Vector3 origin = terrain->transform().position();
    return origin.y + collider->HeightAt(x - origin.x, z - origin.z);
}

// Copies of the forest's first tree on a grid `spacing` apart, row by row from a corner,
// skipping the squirrel's running circle. Returns how many were placed.
int PlantTrees(engine::World& world, int count, float spacing) {
    engine::SceneObject* trees = world.Find("Trees");
    if (!trees || trees->transform().childTotal() == 0 || count <= 0 || spacing <= 0) return 0;
    const engine::SceneObject& original = trees->transform().ChildAt(0).sceneObject();
    const float base = original.transform().position().y -
                       GroundAt(world, original.transform().position().x, original.transform().position().z);
    int placed = 0;
    for (float z = -kTerrainHalf; z <= kTerrainHalf && placed < count; z += spacing) {
        for (float x = -kTerrainHalf; x <= kTerrainHalf && placed < count; x += spacing) {
            if (x * x + z * z < kRunningRadius * kRunningRadius) continue;
            engine::Clone(original, engine::Vector3(x, GroundAt(world, x, z) + base, z),
                          original.transform().rotation(), &trees->transform());
            ++placed;
        }
    }
    return placed;
}

// Starts the game, goes through "Menu" into the forest, scatters copies of its items over
// a 60 x 60 patch around the squirrel's path and plants more trees around it.
std::unique_ptr<engine::World> StartForest(const std::string& folder, const ForestSize& size, bool& ok) {
    auto world = std::make_unique<engine::World>(engine::WorldOptions{1, {}, folder});
    StartGame(*world);
    world->Step(kFrame);
    world->scenes().LoadInBackground("TestForest");
    for (int i = 0; i < 600 && (world->scenes().loading() || world->scenes().activeScene().name != "TestForest"); ++i)
        world->Step(kFrame);
    engine::SceneObject* drop = world->Find("SlotToDrop");
    ok = drop && Managers::Of(*world).playerManager && Managers::Of(*world).playerManager->playerMove;
    if (!ok) return world;
    std::vector<engine::SceneObject*> originals;
    for (ItemScript* item : drop->FindAllInChildren<ItemScript>()) originals.push_back(&item->sceneObject());
    ok = !originals.empty();
    for (int i = 0; ok && i < size.items; ++i) {
        const int row = i / 20 % 15;  // 300 to a layer; more lie between the first ones
        const float shift = static_cast<float>(i / 300) * 0.37f;
        const float x = -30.0f + static_cast<float>(i % 20) * 3.0f + 0.7f + shift;
        const float z = -30.0f + static_cast<float>(row) * 4.0f + 1.3f + shift;
        const engine::SceneObject& original = *originals[static_cast<std::size_t>(i) % originals.size()];
        engine::Clone(original, engine::Vector3(x, GroundAt(*world, x, z), z), original.transform().rotation(),
                      &drop->transform());
    }
    ok = ok && PlantTrees(*world, size.trees, size.spacing) == size.trees;
    auto& input = world->GetSystem<engine::Input>().UseScriptedInput();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.3f);
    for (int i = 0; i < 120; ++i)  // running, item routines settled
        world->Step(kFrame);
    return world;
}

// The timed frame, out of line so that an instruction profiler can count it alone.
[[gnu::noinline]] void TimedFrame(engine::World& world) { world.Step(kFrame); }

void BM_ForestFrame(benchmark::State& state) {
    ForestSize size;
    size.items = static_cast<int>(state.range(0));
    size.trees = static_cast<int>(state.range(1));
    size.spacing = static_cast<float>(state.range(2));
    ScratchFolder folder;
    bool ok = false;
    std::unique_ptr<engine::World> world = StartForest(folder.path + "/files", size, ok);
    if (!ok) {
        state.SkipWithError("the test forest did not load, or the trees did not fit");
        return;
    }
    // Over a long measurement the squirrel may pause now and then (hunger has its effects):
    // the frames are still those of a running squirrel while it runs in nearly all of them.
    std::int64_t running = 0;
    for (auto _ : state) {
        TimedFrame(*world);
        running += Managers::Of(*world).playerManager->playerMove->isMoved ? 1 : 0;
    }
    if (static_cast<double>(running) < 0.9 * static_cast<double>(state.iterations()))
        state.SkipWithError("the squirrel stopped running");
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_per_real"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    world.reset();
}
BENCHMARK(BM_ForestFrame)
    ->ArgNames({"items", "trees", "spacing"})
    ->Args({300, 0, 4})
    ->Args({0, 0, 4})
    ->Args({600, 0, 4})
    ->Args({300, 200, 6})
    ->Args({300, 400, 4})
    ->Args({300, 1000, 3})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
