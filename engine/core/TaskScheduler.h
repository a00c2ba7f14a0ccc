#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "engine/core/TimerWheel.h"

namespace engine {

class Component;
class SceneObject;
class Time;

inline constexpr std::uint32_t kNoTask = 0xffffffffu;

// Book-keeping for one running task; lives in the scheduler's slab at a stable address.
struct TaskState {
    TaskScheduler* scheduler = nullptr;
    Task::Handle root;
    std::coroutine_handle<> leaf;  // the innermost coroutine, where the task resumes
    Component* owner = nullptr;
    SceneObject* object = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t prevInObject = kNoTask;
    std::uint32_t nextInObject = kNoTask;
    std::function<bool()> condition;
    bool inUse = false;
    bool running = false;
    bool stopRequested = false;
};

// Runs the world's timed tasks. Waits are queued by kind: scaled and real time in timing
// wheels, next frame, next fixed step and conditions in lists. Whatever is queued
// during a frame resumes at the earliest in the next frame (next fixed step for fixed-step
// waits), so a task resumes at most once per frame.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : time_(time) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first wait; it is owned by `owner`'s object.
    TaskHandle Launch(Task task, Component& owner);
    void Stop(const TaskHandle& handle);
    bool IsRunning(const TaskHandle& handle) const;
    void StopAllOf(SceneObject& object);
    void StopAllOf(Component& component);
    std::size_t runningCount() const { return running_; }

    void ResumeFixedStep();
    void ResumeFrame();

    // Called by the awaiters.
    void WaitScaled(TaskState& state, double seconds);
    void WaitReal(TaskState& state, double seconds);
    void WaitFrame(TaskState& state);
    void WaitFixed(TaskState& state);
    void WaitCondition(TaskState& state, std::function<bool()> condition);

private:
    struct Entry {
        double deadline;
        std::uint64_t sequence;
        std::int64_t queuedAt;  // frame (or fixed step) in which the wait began
        std::uint32_t index;
        std::uint32_t generation;
    };

    Entry MakeEntry(const TaskState& state, double deadline, std::int64_t queuedAt);
    void AddTimed(TimerWheel& wheel, const TaskState& state, double deadline);
    void ResumeDue(TimerWheel& wheel, double now);
    void ResumeList(std::vector<Entry>& list, std::int64_t current);
    void ResumeConditions();
    bool Valid(const Entry& e) const;
    void Resume(std::uint32_t index);
    void Resume(TaskState& state);
    void Finish(std::uint32_t index);
    void Link(TaskState& state);
    void Unlink(TaskState& state);
    std::uint32_t Allocate();

    const Time& time_;
    std::deque<TaskState> states_;
    std::vector<std::uint32_t> free_;
    TimerWheel scaled_;
    TimerWheel real_;
    std::vector<TimerWheel::Entry> due_;
    std::vector<Entry> frame_;
    std::vector<Entry> fixed_;
    std::vector<Entry> conditions_;
    std::vector<Entry> scratch_;
    std::uint64_t sequence_ = 0;
    std::size_t running_ = 0;
};

}  // namespace engine
