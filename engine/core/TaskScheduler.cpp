/*
 * Starts coroutines, parks them in queues while they wait, and resumes or ends them. Launch takes
 * a slot in states_, links it into the owning object's list and runs the task to its first wait;
 * the awaiters then queue the state, and the ResumeFrame and ResumeFixedStep passes pick it up.
 * Queue entries are not searched for when a task ends: Finish raises the slot's generation, and
 * entries carrying the old number are dropped when next met.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

bool TaskHandle::running() const { return scheduler_ && scheduler_->IsRunning(*this); }

void TaskHandle::Stop() {
    if (scheduler_) scheduler_->Stop(*this);
}

TaskScheduler::~TaskScheduler() {
    for (auto& s : states_) {
        if (s.inUse && s.root) s.root.destroy();
    }
}

std::uint32_t TaskScheduler::Allocate() {
    if (!free_.empty()) {
        std::uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    // A deque keeps existing elements in place when it grows at the end, which matters because
    // promises and timer entries hold TaskState pointers.
    states_.emplace_back();
    states_.back().index = static_cast<std::uint32_t>(states_.size() - 1);
    states_.back().scheduler = this;
    return states_.back().index;
}

TaskHandle TaskScheduler::Launch(Task task, Component& owner) {
    if (!task.valid()) return {};
    SceneObject& object = owner.sceneObject();
    // On refusal the frame is still owned by `task`, whose destructor destroys it.
    if (!object.activeInTree() || object.destroyPending()) {
        Debug::Error("Task couldn't be started because the game object '" + object.name() + "' is inactive");
        return {};
    }
    std::uint32_t index = Allocate();
    TaskState& s = states_[index];
    s.inUse = true;
    s.root = task.Release();
    s.root.promise().state = &s;
    s.leaf = s.root;
    s.owner = &owner;
    s.object = &object;
    s.stopRequested = false;
    // Linked before the first run, so that a StopAllOf called from within the task finds it.
    Link(s);
    ++running_;
    // Made before Resume, because the task may end in its first run and raise the generation; the
    // handle then rightly reads as not running.
    TaskHandle handle(this, index, s.generation);
    Resume(index);
    return handle;
}

bool TaskScheduler::IsRunning(const TaskHandle& h) const {
    if (h.scheduler_ != this || h.index_ >= states_.size()) return false;
    const TaskState& s = states_[h.index_];
    return s.inUse && s.generation == h.generation_ && !s.stopRequested;
}

void TaskScheduler::Stop(const TaskHandle& h) {
    if (!IsRunning(h)) return;
    TaskState& s = states_[h.index_];
    // A frame can't be destroyed while its code is executing, so a task that stops itself is only
    // flagged, and Resume finishes it once control is back.
    if (s.running) {
        s.stopRequested = true;  // ends when it next suspends
    } else {
        Finish(h.index_);
    }
}

void TaskScheduler::StopAllOf(SceneObject& object) {
    std::uint32_t i = object.firstTask_;
    while (i != kNoTask) {
        // Read before Stop, since Finish unlinks the slot and resets its nextInObject.
        std::uint32_t next = states_[i].nextInObject;
        Stop(TaskHandle(this, i, states_[i].generation));
        i = next;
    }
}

void TaskScheduler::StopAllOf(Component& component) {
    std::uint32_t i = component.sceneObject().firstTask_;
    while (i != kNoTask) {
        std::uint32_t next = states_[i].nextInObject;
        if (states_[i].owner == &component) Stop(TaskHandle(this, i, states_[i].generation));
        i = next;
    }
}

void TaskScheduler::Link(TaskState& s) {
    s.prevInObject = kNoTask;
    s.nextInObject = s.object->firstTask_;
    if (s.nextInObject != kNoTask) states_[s.nextInObject].prevInObject = s.index;
    s.object->firstTask_ = s.index;
}

void TaskScheduler::Unlink(TaskState& s) {
    if (s.prevInObject != kNoTask) {
        states_[s.prevInObject].nextInObject = s.nextInObject;
    } else {
        s.object->firstTask_ = s.nextInObject;
    }
    if (s.nextInObject != kNoTask) states_[s.nextInObject].prevInObject = s.prevInObject;
    s.prevInObject = s.nextInObject = kNoTask;
}

void TaskScheduler::Resume(std::uint32_t index) { Resume(states_[index]); }

void TaskScheduler::Resume(TaskState& s) {
    const std::uint32_t index = s.index;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    // The root decides whether the task is over; a child's end passes control to its parent within
    // the same resume().
    if (s.root.done()) {
        // Reported before Finish, which clears s.object and destroys the promise holding the
        // exception.
        if (auto ex = s.root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                Debug::Error("Exception in a task of '" + s.object->name() + "': " + e.what());
            } catch (...) {
                Debug::Error("Exception in a task of '" + s.object->name() + "'");
            }
        }
        Finish(index);
    } else if (s.stopRequested) {
        Finish(index);
    }
}

// The slot is fully released before the frame is destroyed, because destructors of the frame's
// locals may call back into the scheduler. By then old handles no longer match, and a new task may
// even take the slot, so `s` must not be touched after destroy().
void TaskScheduler::Finish(std::uint32_t index) {
    TaskState& s = states_[index];
    Unlink(s);
    Task::Handle root = std::exchange(s.root, {});
    s.leaf = {};
    s.condition = nullptr;
    s.owner = nullptr;
    s.object = nullptr;
    s.inUse = false;
    s.stopRequested = false;
    // A handle made at generation 3 fails the comparison once the slot is at 4, even when another
    // task is using it.
    ++s.generation;
    free_.push_back(index);
    --running_;
    root.destroy();
}

TaskScheduler::Entry TaskScheduler::MakeEntry(const TaskState& s, double deadline, std::int64_t queuedAt) {
    return Entry{deadline, sequence_++, queuedAt, s.index, s.generation};
}

void TaskScheduler::AddTimed(TimerWheel& wheel, const TaskState& s, double deadline) {
    // The frame count is cut to 32 bits here and in ResumeDue alike, so the two still compare
    // equal after it wraps.
    wheel.Add({deadline, const_cast<TaskState*>(&s), s.generation, static_cast<std::uint32_t>(time_.frameCount())});
}

void TaskScheduler::WaitScaled(TaskState& s, double seconds) { AddTimed(scaled_, s, time_.time() + seconds); }

void TaskScheduler::WaitReal(TaskState& s, double seconds) { AddTimed(real_, s, time_.realTime() + seconds); }

void TaskScheduler::WaitFrame(TaskState& s) { frame_.push_back(MakeEntry(s, 0, time_.frameCount())); }

void TaskScheduler::WaitFixed(TaskState& s) { fixed_.push_back(MakeEntry(s, 0, time_.fixedStepCount())); }

void TaskScheduler::WaitCondition(TaskState& s, std::function<bool()> condition) {
    s.condition = std::move(condition);
    conditions_.push_back(MakeEntry(s, 0, time_.frameCount()));
}

bool TaskScheduler::Valid(const Entry& e) const {
    const TaskState& s = states_[e.index];
    return s.inUse && s.generation == e.generation && !s.stopRequested;
}

void TaskScheduler::ResumeDue(TimerWheel& wheel, double now) {
    auto live = [](const TimerWheel::Entry& e) {
        auto* s = static_cast<const TaskState*>(e.owner);
        return s->inUse && s->generation == e.generation && !s->stopRequested;
    };
    // Task code never re-enters the scheduler's resume passes, so one list serves.
    due_.clear();
    wheel.TakeDue(now, kWaitTolerance, static_cast<std::uint32_t>(time_.frameCount()), due_, live);
    for (const auto& e : due_) {
        // Checked again, as a task resumed earlier in this loop may have stopped this one.
        if (live(e)) Resume(*static_cast<TaskState*>(e.owner));
    }
    due_.clear();
}

void TaskScheduler::ResumeList(std::vector<Entry>& list, std::int64_t current) {
    scratch_.clear();
    // Swapping lets resumed tasks queue new waits into `list` without disturbing the vector being
    // walked.
    scratch_.swap(list);
    for (const Entry& e : scratch_) {
        if (!Valid(e)) continue;
        // A wait begun in frame 7 is kept while current is 7 and resumes when it is 8.
        if (e.queuedAt >= current) {
            list.push_back(e);
        } else {
            Resume(e.index);
        }
    }
    scratch_.clear();
}

void TaskScheduler::ResumeConditions() {
    scratch_.clear();
    scratch_.swap(conditions_);
    for (const Entry& e : scratch_) {
        if (!Valid(e)) continue;
        TaskState& s = states_[e.index];
        // The age is tested first, so a condition isn't called in the frame in which it was
        // queued.
        if (e.queuedAt >= time_.frameCount() || !s.condition()) {
            if (Valid(e)) conditions_.push_back(e);
            continue;
        }
        // Cleared before resuming, because the task may await another condition at once and
        // clearing afterwards would wipe it.
        s.condition = nullptr;
        Resume(e.index);
    }
    scratch_.clear();
}

void TaskScheduler::ResumeFixedStep() { ResumeList(fixed_, time_.fixedStepCount()); }

// Conditions come last and so see what the tasks resumed before them have changed. A task that
// moves from one queue to a later one isn't resumed twice, since its new entry carries the current
// frame.
void TaskScheduler::ResumeFrame() {
    ResumeDue(scaled_, time_.time());
    ResumeDue(real_, time_.realTime());
    ResumeList(frame_, time_.frameCount());
    ResumeConditions();
}

}  // namespace engine
