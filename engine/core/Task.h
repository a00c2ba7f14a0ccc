#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/TaskFramePool.h"

namespace engine {

struct TaskState;

// A timed task: a coroutine started on a component (Component::StartTask) and owned by its
// object. It awaits Seconds, RealSeconds, NextFrame, NextFixedStep, Until, or another Task
// (which then runs as part of this one and returns here when it ends).
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        static void* operator new(std::size_t size) { return TaskFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { TaskFramePool::Free(frame, size); }
    };

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A wait of t seconds is done once less than this remains of it. Lengths are often given in
// single precision (1/30.0f is a little over 1/30) and frame times summed in single precision
// fall a little short; without the slack either would cost a whole extra frame. It is far
// below any frame, so a wait still resumes on the first frame at which t seconds have passed.
inline constexpr double kWaitTolerance = 1e-5;

// Whether `elapsed` seconds (counted frame by frame, or since a wait began) reach `length`.
inline constexpr bool LengthReached(double elapsed, double length) { return elapsed + kWaitTolerance >= length; }

// Scaled game time; does not advance while the time scale is 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled (real) time.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame at which the condition holds (checked once per frame).
struct ConditionAwaiter {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

inline WaitSeconds Seconds(double s) { return {s}; }
inline WaitRealSeconds RealSeconds(double s) { return {s}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitNextFixedStep NextFixedStep() { return {}; }
inline ConditionAwaiter Until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace engine
