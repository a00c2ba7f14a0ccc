#pragma once

// What the forest frame benchmarks share: a scratch data folder, a game started on the
// title scene and moved into a generated season scene, and a squirrel steered through a
// loop of the forest by the real input axes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "bench/ScratchFolder.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"

namespace forest_bench {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

// A loop of a few hundred metres through woods, glades and along the lake.
inline const Vector3 kRoute[] = {{0, 0, 60},    {90, 0, 40},   {110, 0, -60}, {20, 0, -120},
                                 {-90, 0, -60}, {-120, 0, 50}, {-40, 0, 90}};

inline bool InScene(engine::World& world, std::string_view scene) {
    return !world.scenes().loading() && world.scenes().activeScene().name == scene;
}

// A fresh game waiting on the title scene.
inline std::unique_ptr<engine::World> StartAtMenu(const std::string& folder) {
    auto world = std::make_unique<engine::World>(engine::WorldOptions{1, {}, folder});
    StartGame(*world);
    world->Step(kFrame);
    return world;
}

// A fresh game moved from the title scene into `scene`; null when it did not get there.
inline std::unique_ptr<engine::World> StartIn(const std::string& folder, const std::string& scene) {
    auto world = StartAtMenu(folder);
    world->scenes().LoadInBackground(scene);
    for (int i = 0; i < 600 && !InScene(*world, scene); ++i) world->Step(kFrame);
    if (!InScene(*world, scene) || !Managers::Of(*world).playerManager ||
        !Managers::Of(*world).playerManager->playerMove)
        return nullptr;
    return world;
}

// Steers the squirrel through the route's points in turn, through the real input axes.
class RouteRunner {
public:
    // `pace`: the forward axis (1 runs at full speed).
    explicit RouteRunner(engine::World& world, float pace = 1)
        : world_(world), input_(world.GetSystem<engine::Input>().UseScriptedInput()), pace_(pace) {}

    void Steer() {
        const PlayerMove& move = *Managers::Of(world_).playerManager->playerMove;
        ++steps_;
        if (move.isMoved) ++running_;
        const engine::Transform& t = move.transform();
        Vector3 to = kRoute[next_] - t.position();
        to.y = 0;
        if (glm::length(to) < 8) {
            next_ = (next_ + 1) % std::size(kRoute);
            ++reached_;
        }
        Vector3 forward = t.forward();
        forward.y = 0;
        const float side = forward.x * to.z - forward.z * to.x;  // > 0: the point is to the left
        input_.SetAxis("Vertical", pace_);
        input_.SetAxis("Horizontal", side > 0 ? -0.6f : 0.6f);
    }
    engine::ScriptedInput& input() { return input_; }
    int reached() const { return reached_; }
    // The share of frames that began with the squirrel running (a short stop to pick up an
    // item or take a bite is part of the run).
    double runningShare() const { return steps_ > 0 ? static_cast<double>(running_) / steps_ : 0; }

private:
    engine::World& world_;
    engine::ScriptedInput& input_;
    float pace_;
    std::size_t next_ = 0;
    int reached_ = 0;
    long long steps_ = 0;
    long long running_ = 0;
};

// Timed frames per run of a route benchmark: the same 50 minutes of game time every run, so
// that runs cover the same stretch of forest and compare.
constexpr int kRouteFrames = 180000;

// Fails the benchmark unless the squirrel ran through most of it; reports how much it ran.
inline void RequireRunning(benchmark::State& state, const RouteRunner& route) {
    state.counters["running_share"] = route.runningShare();
    if (route.runningShare() < 0.9) state.SkipWithError("the squirrel stopped running");
}

}  // namespace forest_bench
