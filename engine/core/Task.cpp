/*
 * Connects awaiting coroutines to the scheduler. A task awaiting another hands down its TaskState
 * and is resumed directly when the child ends, while state->leaf follows whichever coroutine is to
 * be resumed next. The timed and conditional waits look up that state, then queue it.
 */
#include "engine/core/Task.h"

#include <stdexcept>

#include "engine/core/TaskScheduler.h"

namespace engine {
namespace {

TaskState& StateOf(Task::Handle h) {
    TaskState* state = h.promise().state;
    if (!state) throw std::logic_error("a task awaited before it was started with StartTask");
    state->leaf = h;
    return *state;
}

}  // namespace

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    // A root has no continuation: control returns to whoever called resume(), and its frame stays
    // suspended, so done() and the stored exception can still be read.
    if (promise.continuation) {
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().state = parent.promise().state;
    child.promise().continuation = parent;
    if (child.promise().state) child.promise().state->leaf = child;
    return child;
}

// Rethrows in the parent, at its co_await, so an uncaught exception climbs level by level to the
// root.
void Task::Awaiter::await_resume() const {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

void WaitSeconds::await_suspend(Task::Handle h) const {
    TaskState& s = StateOf(h);
    s.scheduler->WaitScaled(s, seconds);
}

void WaitRealSeconds::await_suspend(Task::Handle h) const {
    TaskState& s = StateOf(h);
    s.scheduler->WaitReal(s, seconds);
}

void WaitNextFrame::await_suspend(Task::Handle h) const {
    TaskState& s = StateOf(h);
    s.scheduler->WaitFrame(s);
}

void WaitNextFixedStep::await_suspend(Task::Handle h) const {
    TaskState& s = StateOf(h);
    s.scheduler->WaitFixed(s);
}

void ConditionAwaiter::await_suspend(Task::Handle h) {
    TaskState& s = StateOf(h);
    s.scheduler->WaitCondition(s, std::move(condition));
}

}  // namespace engine
