#pragma once

#include <cstdint>

namespace engine {

class TaskScheduler;

// Names one started task. Stays safe to use after the task has ended: it then reads as not
// running, and stopping it does nothing.
class TaskHandle {
public:
    TaskHandle() = default;
    bool running() const;
    void Stop();
    explicit operator bool() const { return running(); }
    friend bool operator==(const TaskHandle&, const TaskHandle&) = default;

private:
    friend class TaskScheduler;
    TaskHandle(TaskScheduler* scheduler, std::uint32_t index, std::uint32_t generation)
        : scheduler_(scheduler), index_(index), generation_(generation) {}
    TaskScheduler* scheduler_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
