// The autoplayer's cost: whole headless frames of the generated summer forest "Main" with the
// autoplayer playing, against the same game steered by a fixed script, and the autoplayer's
// own decisions per frame. Run pinned: taskset -c N build/bench/AutoplayerBench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/ScratchFolder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/autoplay/Autoplayer.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Counts the autoplayer's polls on the way through.
class CountedAutoplayer : public engine::IInputSource {
public:
    explicit CountedAutoplayer(engine::World& world) : autoplayer_(world) {}
    void Poll(std::int64_t frameCount, engine::InputFrame& frame) override {
        autoplayer_.Poll(frameCount, frame);
        ++polls_;
    }
    std::int64_t polls() const { return polls_; }
    Autoplayer& autoplayer() { return autoplayer_; }

private:
    Autoplayer autoplayer_;
    std::int64_t polls_ = 0;
};

// A game booted from start-up with the autoplayer as its input, played until it is out in the
// forest with a home (the title menu, the loading screen and the first errands behind it).
struct PlayedGame {
    ScratchFolder folder;
    std::unique_ptr<engine::World> world;
    CountedAutoplayer* autoplayer = nullptr;

    bool Boot() {
        world = std::make_unique<engine::World>(engine::WorldOptions{1, {}, folder.path + "/files"});
        auto source = std::make_unique<CountedAutoplayer>(*world);
        autoplayer = source.get();
        world->GetSystem<engine::Input>().SetSource(std::move(source));
        StartGame(*world);
        for (int i = 0; i < 60 * 120; ++i) {
            world->Step(kFrame);
            const PlayerManager* player = Managers::Of(*world).playerManager.get();
            if (i > 60 * 40 && player && player->house && !player->insideHouse) return true;
        }
        return false;
    }
    ~PlayedGame() { world.reset(); }
};

void Report(benchmark::State& state) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sim_per_real"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
}

void BM_MainFrameWithAutoplayer(benchmark::State& state) {
    PlayedGame game;
    if (!game.Boot()) {
        state.SkipWithError("the autoplayer did not get out into the forest with a home");
        return;
    }
    const std::int64_t polls = game.autoplayer->polls();
    const std::int64_t scans = game.autoplayer->autoplayer().scans();
    const std::int64_t paths = game.autoplayer->autoplayer().pathQueries();
    for (auto _ : state) game.world->Step(kFrame);
    Report(state);
    const double seconds = static_cast<double>(game.autoplayer->polls() - polls) * kFrame;
    state.counters["scans_per_s"] = static_cast<double>(game.autoplayer->autoplayer().scans() - scans) / seconds;
    state.counters["paths_per_s"] = static_cast<double>(game.autoplayer->autoplayer().pathQueries() - paths) / seconds;
}
BENCHMARK(BM_MainFrameWithAutoplayer)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// The same game, handed from the autoplayer to a script that runs the squirrel in wide
// circles: the frame without the autoplayer's decisions.
void BM_MainFrameWithoutAutoplayer(benchmark::State& state) {
    PlayedGame game;
    if (!game.Boot()) {
        state.SkipWithError("the autoplayer did not get out into the forest with a home");
        return;
    }
    engine::ScriptedInput& input = game.world->GetSystem<engine::Input>().UseScriptedInput();
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", 0.15f);
    for (auto _ : state) game.world->Step(kFrame);
    Report(state);
    if (!Managers::Of(*game.world).playerManager->playerMove->isMoved &&
        !Managers::Of(*game.world).playerManager->sleeping)
        state.SkipWithError("the squirrel stopped running");
}
BENCHMARK(BM_MainFrameWithoutAutoplayer)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// The autoplayer's decisions alone, frame after frame, on a game held still where the
// autoplayer has left it (out in the forest on an errand): its looks at the world every
// quarter second, its path every half second and its steering every frame.
void BM_AutoplayerDecisions(benchmark::State& state) {
    PlayedGame game;
    if (!game.Boot()) {
        state.SkipWithError("the autoplayer did not get out into the forest with a home");
        return;
    }
    Autoplayer& autoplayer = game.autoplayer->autoplayer();
    std::int64_t frame = game.world->time().frameCount();
    const std::int64_t scans = autoplayer.scans();
    const std::int64_t paths = autoplayer.pathQueries();
    engine::InputFrame input;
    for (auto _ : state) {
        input.Clear();
        autoplayer.Poll(++frame, input);
        benchmark::DoNotOptimize(input);
    }
    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["scans_per_s"] = static_cast<double>(autoplayer.scans() - scans) / seconds;
    state.counters["paths_per_s"] = static_cast<double>(autoplayer.pathQueries() - paths) / seconds;
    state.counters["activity"] = static_cast<double>(autoplayer.goal());
}
BENCHMARK(BM_AutoplayerDecisions)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
