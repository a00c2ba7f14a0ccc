// The whole headless frame with the squirrel running in circles through the test forest,
// its two homes and 300 items more: managers, locomotion, cameras, item routines, physics.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/ObjectWriter.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/world/ItemScript.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kExtraItems = 300;

// A data folder of its own, removed afterwards.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ht-forest-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

float GroundAt(engine::World& world, float x, float z) {
    engine::SceneObject* terrain = world.Find("Terrain");
    const auto* collider = terrain ? terrain->FindComponent<engine::TerrainCollider>() : nullptr;
    if (!collider)
        return 0;
    const engine::Vector3 origin = terrain->transform().position();
    return origin.y + collider->HeightAt(x - origin.x, z - origin.z);
}

// Starts the game, goes through "Menu" into the forest and scatters 300 copies of its
// items over a 60 x 60 patch around the squirrel's path.
std::unique_ptr<engine::World> StartForest(const std::string& folder, bool& ok) {
    ResetGameStatics();
    auto world = std::make_unique<engine::World>(engine::WorldOptions{1, {}, folder});
    StartGame(*world);
    world->Step(kFrame);
    world->scenes().LoadInBackground("TestForest");
    for (int i = 0; i < 600 && (world->scenes().loading() ||
                                world->scenes().activeScene().name != "TestForest");
         ++i)
        world->Step(kFrame);
    engine::SceneObject* drop = world->Find("SlotToDrop");
    ok = drop && Managers::playerManager && Managers::playerManager->playerMove;
    if (!ok)
        return world;
    std::vector<engine::SceneObject*> originals;
    for (ItemScript* item : drop->FindAllInChildren<ItemScript>())
        originals.push_back(&item->sceneObject());
    ok = !originals.empty();
    for (int i = 0; ok && i < kExtraItems; ++i) {
        const float x = -30.0f + static_cast<float>(i % 20) * 3.0f + 0.7f;
        const float z = -30.0f + static_cast<float>(i / 20) * 4.0f + 1.3f;
        const engine::SceneObject& original =
            *originals[static_cast<std::size_t>(i) % originals.size()];
        engine::Clone(original, engine::Vector3(x, GroundAt(*world, x, z), z),
                            original.transform().rotation(), &drop->transform());
    }
    auto& input = world->GetSystem<engine::Input>().UseScriptedInput();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.3f);
    for (int i = 0; i < 120; ++i)  // running, item routines settled
        world->Step(kFrame);
    return world;
}

void BM_ForestFrame(benchmark::State& state) {
    ScratchFolder folder;
    bool ok = false;
    std::unique_ptr<engine::World> world = StartForest(folder.path + "/files", ok);
    if (!ok) {
        state.SkipWithError("the test forest did not load");
        return;
    }
    for (auto _ : state)
        world->Step(kFrame);
    if (!Managers::playerManager->playerMove->isMoved)
        state.SkipWithError("the squirrel stopped running");
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_per_real"] =
        benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    world.reset();
    ResetGameStatics();
}
BENCHMARK(BM_ForestFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
