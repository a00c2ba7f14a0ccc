// The timing wheel under the task scheduler's timed waits: the cost of a frame with 1,000
// waiting routines, and the wheel's memory over 30 simulated days.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/core/TimerWheel.h"

namespace {

using engine::TimerWheel;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTasks = 1000;
// Waits as game routines use them, from a frame to ten minutes (past the 16 s horizon).
constexpr double kWaits[] = {1.0 / 60, 1.0 / 30, 0.1, 0.25, 0.5, 1, 2.5, 3, 7, 15.9, 16.1, 20, 45, 120, 600};

// 1,000 routines that wait, wake and wait again with varied waits.
class Routines {
public:
    Routines() {
        for (std::uint32_t id = 0; id < kTasks; ++id) Arm(id);
    }
    void Frame() {
        now_ += kFrame;
        ++frame_;
        due_.clear();
        wheel_.TakeDue(now_, 1e-6, frame_, due_, [](const TimerWheel::Entry&) { return true; });
        for (const auto& e : due_) Arm(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e.owner)));
    }
    void RunUntil(double seconds) {
        while (now_ < seconds) Frame();
    }
    const TimerWheel& wheel() const { return wheel_; }

private:
    void Arm(std::uint32_t id) {
        seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
        const double deadline = now_ + kWaits[(seed_ >> 33) % std::size(kWaits)];
        wheel_.Add({deadline, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)), 0, frame_});
    }

    TimerWheel wheel_;
    std::vector<TimerWheel::Entry> due_;
    std::uint64_t seed_ = 1;
    double now_ = 0;
    std::uint32_t frame_ = 0;
};

// One frame of the wheel with 1,000 pending waits, after ten minutes of play.
void BM_WheelFrameWithThousandWaits(benchmark::State& state) {
    Routines routines;
    routines.RunUntil(600);
    for (auto _ : state) routines.Frame();
    state.counters["footprint_bytes"] = static_cast<double>(routines.wheel().footprintBytes());
}
BENCHMARK(BM_WheelFrameWithThousandWaits);

// 30 simulated days at 60 frames a second; the wheel's bytes after ten minutes, a day and
// 30 days (equal when memory is flat).
void BM_WheelThirtyDays(benchmark::State& state) {
    for (auto _ : state) {
        Routines routines;
        routines.RunUntil(600);
        state.counters["bytes_10min"] = static_cast<double>(routines.wheel().footprintBytes());
        routines.RunUntil(86400);
        state.counters["bytes_day1"] = static_cast<double>(routines.wheel().footprintBytes());
        routines.RunUntil(30 * 86400);
        state.counters["bytes_day30"] = static_cast<double>(routines.wheel().footprintBytes());
    }
}
BENCHMARK(BM_WheelThirtyDays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
