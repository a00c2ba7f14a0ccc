/*
 * Checks coroutine tasks run by a component: when a wait resumes, what ends a task, and how memory
 * for coroutine frames is reused. Recorder notes the frame number at each step of its routines, so
 * a test starts a task, steps the world a known number of frames and compares the numbers. A task
 * runs at once up to its first wait and is then resumed by later frames. The pool tests at the end
 * need no world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/TaskFramePool.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using engine::Task;

namespace {

// Records the frame at which each step of its routines runs.
class Recorder : public engine::Component {
public:
    std::vector<std::int64_t> frames;
    std::vector<double> times;

    void Mark() {
        frames.push_back(time().frameCount());
        times.push_back(time().time());
    }
    // Marks once at the start and once after each wait, so a task with 3 repeats leaves 4 entries.
    Task WaitScaled(double seconds, int repeats) {
        Mark();
        for (int i = 0; i < repeats; ++i) {
            co_await engine::Seconds(seconds);
            Mark();
        }
    }
    Task WaitReal(double seconds) {
        co_await engine::RealSeconds(seconds);
        Mark();
    }
    // Has no end of its own, so it tells apart the things that stop a task from those that do not.
    Task Forever() {
        for (;;) {
            co_await engine::NextFrame();
            Mark();
        }
    }
    // The coroutine keeps only a reference, so the counter must live at least as long as the task.
    Task Child(int& steps) {
        ++steps;
        co_await engine::NextFrame();
        ++steps;
    }
    Task Parent(int& steps) {
        // The awaited child starts at once, and the parent goes on in the same frame in which the
        // child ends.
        co_await Child(steps);
        Mark();
        co_await Child(steps);
        Mark();
    }
    Task Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("broken routine");
    }
};

struct Fixture : ::testing::Test {
    test::TestWorld world;
    // The members depend on each other in this order: the object needs the world, and the recorder
    // needs the object.
    engine::SceneObject& object = world->CreateObject("Recorder");
    Recorder& recorder = object.Attach<Recorder>();
};

using TaskTest = Fixture;

TEST_F(TaskTest, StartingRunsAtOnceUpToTheFirstWait) {
    world.Step(3);
    recorder.StartTask(recorder.WaitScaled(1, 1));
    // No frame has passed since StartTask, so this entry was made inside that call.
    ASSERT_EQ(recorder.frames.size(), 1u);
    EXPECT_EQ(recorder.frames[0], 3);
}

TEST_F(TaskTest, TenthOfASecondAtSixtyFramesResumesAfterSixFrames) {
    world.Step(1);
    recorder.StartTask(recorder.WaitScaled(0.1, 3));
    world.Step(18);
    // 0.1 s is 6 frames of 1/60 s, so from frame 1 the marks fall on 7, 13 and 19. Rounding must
    // not add a frame to any of the waits.
    EXPECT_EQ(recorder.frames, (std::vector<std::int64_t>{1, 7, 13, 19}));
}

TEST_F(TaskTest, ShortWaitResumesEveryFrameAndAtMostOncePerFrame) {
    world.Step(1);
    recorder.StartTask(recorder.WaitScaled(0.01, 5));
    world.Step(5);
    // 0.01 s is shorter than a frame, but the time left over does not buy a second resumption in
    // the same frame.
    EXPECT_EQ(recorder.frames, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    recorder.frames.clear();
    // Even a wait of zero lasts until the next frame: the start is on 6 and the two waits end on 7
    // and 8.
    recorder.StartTask(recorder.WaitScaled(0, 2));
    world.Step(2);
    EXPECT_EQ(recorder.frames, (std::vector<std::int64_t>{6, 7, 8}));
}

TEST_F(TaskTest, LongWaitsAndLongFramesResumeOnTheFirstFrameTheyAreDue) {
    // The task starts on frame 0, so the expected frame is the wait divided by the frame time,
    // rounded up. 20 s at 1/60 s gives 1200, and 40 s in frames of 25 s gives 2, since one frame
    // covers only 25 s.
    struct Case {
        double wait;
        double frame;
        std::int64_t expectedFrame;
    };
    // Beyond the wheel's horizon, frames longer than the horizon, and plain ones.
    const Case cases[] = {{20.0, 1.0 / 60, 1200}, {40.0, 25.0, 2}, {3.0, 0.5, 6}, {0.5, 0.02, 25}};
    for (const auto& c : cases) {
        test::TestWorld w;
        auto& r = w->CreateObject("R").Attach<Recorder>();
        r.StartTask(r.WaitScaled(c.wait, 1));
        int frames = 0;
        // Two entries are the start and the resumption. The limit of 5000 ends the loop if the
        // wait never does.
        while (r.frames.size() < 2 && frames < 5000) {
            w.Step(1, c.frame);
            ++frames;
        }
        ASSERT_EQ(r.frames.size(), 2u) << c.wait;
        EXPECT_EQ(r.frames[1], c.expectedFrame) << "wait " << c.wait << " in frames of " << c.frame;
    }
}

TEST_F(TaskTest, TimeScaleZeroHoldsScaledWaitsButNotRealTimeOnes) {
    world->time().SetTimeScale(0);
    recorder.StartTask(recorder.WaitScaled(0.1, 1));
    recorder.StartTask(recorder.WaitReal(0.1));
    world.Step(60);
    // Only the real-time wait has resumed (plus the scaled task's first step).
    ASSERT_EQ(recorder.frames.size(), 2u);
    // WaitReal makes no mark at its start, so the second entry is its end, 0.1 s or 6 frames
    // later.
    EXPECT_EQ(recorder.frames[1], 6);
    world->time().SetTimeScale(1);
    // The held wait has lost nothing and gained nothing: it still needs its full 6 frames.
    world.Step(6);
    EXPECT_EQ(recorder.frames.size(), 3u);
}

TEST_F(TaskTest, DeactivatingTheObjectStopsItsTasksButDisablingTheComponentDoesNot) {
    auto handle = recorder.StartTask(recorder.Forever());
    world.Step(2);
    // The two frames after this still leave a mark each, which makes the 4 entries below.
    recorder.SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(recorder.frames.size(), 4u);
    EXPECT_TRUE(handle.running());
    object.Activate(false);
    world.Step(2);
    EXPECT_FALSE(handle.running());
    // A stopped task is gone for good; activating the object again does not take it up where it
    // was.
    object.Activate(true);
    world.Step(2);
    EXPECT_EQ(recorder.frames.size(), 4u);
}

TEST_F(TaskTest, StopByHandleAndDestroyStopTasks) {
    auto first = recorder.StartTask(recorder.Forever());
    auto second = recorder.StartTask(recorder.Forever());
    first.Stop();
    world.Step(1);
    EXPECT_EQ(recorder.frames.size(), 1u);
    // The object itself lasts until the end of the frame, but its tasks stop at once.
    world->Destroy(object);
    EXPECT_FALSE(second.running());
    world.Step(1);
    EXPECT_EQ(world->tasks().runningCount(), 0u);
}

TEST_F(TaskTest, AwaitedTaskRunsInsideItsParent) {
    int steps = 0;
    recorder.StartTask(recorder.Parent(steps));
    EXPECT_EQ(steps, 1);
    world.Step(1);
    EXPECT_EQ(steps, 3);  // child ended, parent went on into the second child at once
    EXPECT_EQ(recorder.frames.size(), 1u);
    world.Step(1);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(recorder.frames.size(), 2u);
}

TEST_F(TaskTest, UntilChecksOncePerLaterFrame) {
    bool ready = true;
    int resumed = 0;
    struct Waiter : engine::Component {
        // The flag is taken by reference, so the condition sees the value the test sets later.
        Task Run(bool& flag, int& count) {
            co_await engine::Until([&] { return flag; });
            ++count;
        }
    };
    auto& waiter = object.Attach<Waiter>();
    waiter.StartTask(waiter.Run(ready, resumed));
    EXPECT_EQ(resumed, 0);  // never at once, even when already true
    world.Step(1);
    EXPECT_EQ(resumed, 1);
    ready = false;
    waiter.StartTask(waiter.Run(ready, resumed));
    world.Step(3);
    EXPECT_EQ(resumed, 1);
    ready = true;
    world.Step(1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(TaskTest, ExceptionEndsTheTaskWithALogLine) {
    engine::LogCapture log;
    auto handle = recorder.StartTask(recorder.Throws());
    // The exception ends only the task; it does not come out of Step.
    world.Step(1);
    EXPECT_FALSE(handle.running());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("broken routine"), std::string::npos);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
    engine::LogCapture log;
    object.Activate(false);
    // The caller still gets a handle, one that is not running, and a single log line tells of the
    // refusal.
    auto handle = recorder.StartTask(recorder.Forever());
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace

namespace {

TEST(TaskFramePool, AFreedFrameIsHandedOutAgainForTheSameSize) {
    using engine::TaskFramePool;
    void* small = TaskFramePool::Allocate(200);
    void* other = TaskFramePool::Allocate(200);
    EXPECT_NE(small, other);
    TaskFramePool::Free(small, 200);
    // In steps of 64 bytes, 200 and 250 both round up to 256, so the block just freed fits the new
    // request.
    EXPECT_EQ(TaskFramePool::Allocate(250), small);  // the same 64-byte class
    void* large = TaskFramePool::Allocate(1000);
    EXPECT_NE(large, other);
    // Freed just before the next request, so this block would be the first to hand out if the
    // classes shared one list. 1000 bytes round up to 1024, a different class.
    TaskFramePool::Free(other, 200);
    void* second = TaskFramePool::Allocate(1000);
    EXPECT_NE(second, other);  // another class
    TaskFramePool::Free(second, 1000);
    // Frames beyond the pooled sizes go to the heap and back.
    void* huge = TaskFramePool::Allocate(1 << 16);
    // Writes the last byte to show that the full 65536 bytes can be used.
    static_cast<char*>(huge)[(1 << 16) - 1] = 1;
    TaskFramePool::Free(huge, 1 << 16);
    // Freed with 250, the size of its latest request; Free is told the size, which decides where
    // the block goes back.
    TaskFramePool::Free(small, 250);
    TaskFramePool::Free(large, 1000);
}

}  // namespace
