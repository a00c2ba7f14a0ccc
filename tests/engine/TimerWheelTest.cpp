// The timing wheel under the task scheduler's timed waits: every wait comes out once, on the
// first frame it is due, and the wheel's memory stays flat however long the game runs.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/TimerWheel.h"

using engine::TimerWheel;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTolerance = 1e-6;

// Waits as game routines use them: a frame or two, fractions of a second, seconds, and waits
// beyond the wheel's 16 s horizon (minutes), which pass through its overflow list.
constexpr double kWaits[] = {1.0 / 60, 1.0 / 30, 0.1, 0.25, 0.5, 1, 2.5, 3, 7, 15.9, 16.1, 20, 45, 120, 600};

// 1,000 routines that each wait, wake and wait again with varied waits, stepped frame by
// frame. Checks on every frame that what comes out is due and that nothing due stays in.
class Simulation {
public:
    static constexpr int kTasks = 1000;

    Simulation() {
        for (std::uint32_t id = 0; id < kTasks; ++id) Arm(id);
    }

    // Runs until `until` seconds of game time; false at the first wrong result.
    bool RunUntil(double until) {
        while (now_ < until) {
            now_ += kFrame;
            ++frame_;
            due_.clear();
            wheel_.TakeDue(now_, kTolerance, frame_, due_, [](const TimerWheel::Entry&) { return true; });
            for (const auto& e : due_) {
                if (e.deadline > now_ + kTolerance || !pending_.erase({e.deadline, Id(e)})) {
                    ADD_FAILURE() << "task " << Id(e) << " came out at " << now_ << " for " << e.deadline;
                    return false;
                }
            }
            // Nothing stays in longer than one slice past its deadline, as the wheel promises.
            if (!pending_.empty() && pending_.begin()->first + TimerWheel::kSlice < now_) {
                ADD_FAILURE() << "task " << pending_.begin()->second << " due at " << pending_.begin()->first
                              << " still waits at " << now_;
                return false;
            }
            for (const auto& e : due_) Arm(Id(e));
        }
        return wheel_.size() == kTasks && pending_.size() == kTasks;
    }

    const TimerWheel& wheel() const { return wheel_; }

private:
    static std::uint32_t Id(const TimerWheel::Entry& e) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(e.owner));
    }
    void Arm(std::uint32_t id) {
        seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
        const double deadline = now_ + kWaits[(seed_ >> 33) % std::size(kWaits)];
        pending_.insert({deadline, id});
        wheel_.Add({deadline, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)), 0, frame_});
    }

    TimerWheel wheel_;
    std::vector<TimerWheel::Entry> due_;
    std::set<std::pair<double, std::uint32_t>> pending_;  // by deadline
    std::uint64_t seed_ = 1;
    double now_ = 0;
    std::uint32_t frame_ = 0;
};

TEST(TimerWheelTest, ThousandTasksOverSimulatedDaysKeepAFlatFootprint) {
    Simulation sim;
    ASSERT_TRUE(sim.RunUntil(600));  // every kind of wait has come and gone
    const std::size_t settled = sim.wheel().footprintBytes();
    for (int day = 1; day <= 3; ++day) {
        ASSERT_TRUE(sim.RunUntil(day * 86400.0));
        EXPECT_EQ(sim.wheel().footprintBytes(), settled) << "day " << day;
    }
    // The ring and room for the 1,000 waits, no more.
    EXPECT_LT(settled, 256u * 1024u);
}

std::vector<std::uintptr_t> Owners(const std::vector<TimerWheel::Entry>& entries) {
    std::vector<std::uintptr_t> owners;
    for (const auto& e : entries) owners.push_back(reinterpret_cast<std::uintptr_t>(e.owner));
    return owners;
}

void* Owner(std::uintptr_t id) { return reinterpret_cast<void*>(id); }

TEST(TimerWheelTest, WaitsOfOneSliceComeOutInTheOrderTheyWereAddedAcrossTheHorizon) {
    TimerWheel wheel;
    std::vector<TimerWheel::Entry> due;
    auto all = [](const TimerWheel::Entry&) { return true; };
    const double deadline = 20.0 + TimerWheel::kSlice / 4;  // beyond the 16 s horizon at first
    for (std::uintptr_t id : {3, 1, 4}) wheel.Add({deadline, Owner(id), 0, 0});
    for (std::uint32_t frame = 1; frame <= 600; ++frame) {  // ten seconds
        wheel.TakeDue(frame * kFrame, kTolerance, frame, due, all);
    }
    EXPECT_TRUE(due.empty());
    for (std::uintptr_t id : {5, 9}) wheel.Add({deadline + TimerWheel::kSlice / 4, Owner(id), 0, 600});
    wheel.Add({deadline, Owner(2), 0, 600});
    wheel.TakeDue(deadline, kTolerance, 601, due, all);
    EXPECT_EQ(Owners(due), (std::vector<std::uintptr_t>{3, 1, 4, 2}));  // 5 and 9 are not due yet
    due.clear();
    wheel.TakeDue(deadline + TimerWheel::kSlice / 2, kTolerance, 602, due, all);
    EXPECT_EQ(Owners(due), (std::vector<std::uintptr_t>{5, 9}));
    EXPECT_TRUE(wheel.empty());
}

TEST(TimerWheelTest, AWaitQueuedThisFrameAndStaleWaitsDoNotComeOut) {
    TimerWheel wheel;
    std::vector<TimerWheel::Entry> due;
    wheel.Add({0, Owner(1), 0, 7});  // due at once, but queued in frame 7
    wheel.Add({0, Owner(2), 1, 6});  // stale: its generation has moved on
    wheel.Add({0, Owner(3), 0, 6});
    auto live = [](const TimerWheel::Entry& e) { return e.generation == 0; };
    wheel.TakeDue(0.5, kTolerance, 7, due, live);
    EXPECT_EQ(Owners(due), (std::vector<std::uintptr_t>{3}));
    due.clear();
    wheel.TakeDue(0.5, kTolerance, 8, due, live);
    EXPECT_EQ(Owners(due), (std::vector<std::uintptr_t>{1}));
    EXPECT_TRUE(wheel.empty());
}

}  // namespace
