// The engine's frame loop: per-component update calls and task resumptions.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    void OnFrame() override { ++ticks; }
};

class Waiter : public engine::Component {
public:
    int resumed = 0;
    engine::Task Loop() {
        for (;;) {
            co_await engine::Seconds(0.1);
            ++resumed;
        }
    }
};

constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60.0;

// 10,000 components with an update call; reports the cost per update call.
void BM_UpdateCalls(benchmark::State& state) {
    engine::World world;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kCount; ++i) {
        tickers.push_back(&world.CreateObject("Ticker").Attach<Ticker>());
    }
    world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_update"] = benchmark::Counter(static_cast<double>(state.iterations() * kCount),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(tickers.front()->ticks);
}
BENCHMARK(BM_UpdateCalls)->Unit(benchmark::kMicrosecond);

// 10,000 tasks each waiting 0.1 s, stepped at 1/60 s; reports the cost per resumption.
void BM_TaskResumptions(benchmark::State& state) {
    engine::World world;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kCount; ++i) {
        auto& w = world.CreateObject("Waiter").Attach<Waiter>();
        waiters.push_back(&w);
        w.StartTask(w.Loop());
        // Spread the deadlines so every frame resumes a similar share.
        if (i % (kCount / 6) == 0) world.Step(kFrame);
    }
    auto total = [&] {
        std::int64_t sum = 0;
        for (auto* w : waiters) sum += w->resumed;
        return sum;
    };
    std::int64_t before = total();
    for (auto _ : state) world.Step(kFrame);
    std::int64_t resumptions = total() - before;
    state.counters["resumptions_per_frame"] =
        static_cast<double>(resumptions) / static_cast<double>(state.iterations());
    state.counters["ns_per_resumption"] =
        benchmark::Counter(static_cast<double>(resumptions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TaskResumptions)->Unit(benchmark::kMicrosecond);

}  // namespace
