#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

// Counts the frames between the start of a wait and its resumption.
class Waiter : public engine::Component {
public:
    std::int64_t startFrame = -1;
    std::int64_t resumedFrame = -1;

    engine::Task WaitScaled(double seconds) {
        startFrame = time().frameCount();
        co_await engine::Seconds(seconds);
        resumedFrame = time().frameCount();
    }
    engine::Task WaitReal(double seconds) {
        startFrame = time().frameCount();
        co_await engine::RealSeconds(seconds);
        resumedFrame = time().frameCount();
    }
    std::int64_t frames() const { return resumedFrame - startFrame; }
};

struct WaitCase {
    std::string what;
    double seconds;  // as the routine gives it, often a float widened to double
    double frame;
    std::int64_t frames;
};

// The first frame at which at least the wait has passed, including waits given in single
// precision, which are a hair longer or shorter than their decimal value.
const WaitCase kCases[] = {
    {"1/30 s in float at 60 fps is two frames", 1.0f / 30.0f, 1.0 / 60, 2},
    {"1/30 s in double at 60 fps", 1.0 / 30.0, 1.0 / 60, 2},
    {"0.1 s in float at 60 fps", 0.1f, 1.0 / 60, 6},
    {"0.1 s in double at 60 fps", 0.1, 1.0 / 60, 6},
    {"0.01 s in float resumes every frame", 0.01f, 1.0 / 60, 1},
    {"one frame in float", 1.0f / 60.0f, 1.0 / 60, 1},
    {"0.05 s in float", 0.05f, 1.0 / 60, 3},
    {"0.3 s in float", 0.3f, 1.0 / 60, 18},
    {"0.7 s in float", 0.7f, 1.0 / 60, 42},
    {"1.1 s in float", 1.1f, 1.0 / 60, 66},
    {"2.5 s in float", 2.5f, 1.0 / 60, 150},
    {"0.2 s in float at 50 fps", 0.2f, 0.02, 10},
    {"0.1 s in float at 30 fps", 0.1f, 1.0 / 30, 3},
    {"0.1 s in float at 144 fps", 0.1f, 1.0 / 144, 15},
    // The slack is far below a frame: a wait a little over a whole number of frames still
    // takes one frame more.
    {"0.017 s is just over a frame", 0.017f, 1.0 / 60, 2},
    {"20 microseconds over two frames", 1.0 / 30.0 + 2e-5, 1.0 / 60, 3},
};

TEST(TaskWaitLengthTest, ScaledWaitsResumeOnTheFirstFrameAtWhichTheyHavePassed) {
    for (const WaitCase& c : kCases) {
        test::TestWorld world;
        auto& waiter = world->CreateObject("Waiter").Attach<Waiter>();
        world.Step(1, c.frame);
        waiter.StartTask(waiter.WaitScaled(c.seconds));
        world.Step(static_cast<int>(c.frames) + 2, c.frame);
        EXPECT_EQ(waiter.frames(), c.frames) << c.what;
    }
}

TEST(TaskWaitLengthTest, RealTimeWaitsCountTheSameWay) {
    for (const WaitCase& c : kCases) {
        test::TestWorld world;
        auto& waiter = world->CreateObject("Waiter").Attach<Waiter>();
        world->time().SetTimeScale(0.5f);  // real-time waits ignore the scale
        world.Step(1, c.frame);
        waiter.StartTask(waiter.WaitReal(c.seconds));
        world.Step(static_cast<int>(c.frames) + 2, c.frame);
        EXPECT_EQ(waiter.frames(), c.frames) << c.what;
    }
}

TEST(TaskWaitLengthTest, LateInALongRunAWaitStillTakesItsFrames) {
    test::TestWorld world;
    auto& waiter = world->CreateObject("Waiter").Attach<Waiter>();
    world.Step(60 * 60 * 30);  // half an hour at 60 fps
    for (const WaitCase& c : kCases) {
        if (c.frame != 1.0 / 60) continue;
        waiter.StartTask(waiter.WaitScaled(c.seconds));
        world.Step(static_cast<int>(c.frames) + 2);
        EXPECT_EQ(waiter.frames(), c.frames) << c.what;
    }
}

TEST(TaskWaitLengthTest, CountedFrameTimesReachALengthWithoutAnExtraFrame) {
    // Frame times summed in single precision, as a routine that counts its own time does.
    for (const WaitCase& c : kCases) {
        const float frame = static_cast<float>(c.frame);
        float counted = 0;
        std::int64_t frames = 0;
        while (!engine::LengthReached(counted, c.seconds) && frames < 100000) {
            counted += frame;
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.what;
    }
}

}  // namespace
