/*
 * Checks what Input reports for each frame, fed by a scripted source or by one written in the
 * test. A test queues input, steps the world so that Input takes in the next frame, then asks
 * about axes, buttons or pointers. Button edges and pointer phases hold for a single frame, so the
 * number of steps between queuing and checking matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/TestWorld.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    // The members are initialised in the order written, and each of the next two is obtained from
    // the one before, so w must stay first.
    test::TestWorld w;
    engine::Input& input = w->GetSystem<engine::Input>();
    engine::ScriptedInput& script = input.UseScriptedInput();
};

TEST_F(InputTest, AxesAreClampedAndHeldUntilChanged) {
    script.SetAxis("Horizontal", 0.5f);
    // Beyond the range on purpose: it is read back as -1.
    script.SetAxis("Vertical", -3);
    w.Step();
    EXPECT_FLOAT_EQ(input.AxisValue("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.AxisValue("Vertical"), -1.0f);
    EXPECT_FLOAT_EQ(input.AxisValue("Unknown"), 0.0f);
    w.Step(3);
    EXPECT_FLOAT_EQ(input.AxisValue("Horizontal"), 0.5f);
}

// A source that reports an axis only on some frames: the frame holds exactly the axes
// reported for it (the observer, which the recorder uses, sees no others).
TEST(InputFrames, AFrameHoldsOnlyTheAxesItsSourceSet) {
    // Poll only adds axes and never removes any. The count of 1 on even frames thus requires that
    // it is handed a frame free of the previous one's Horizontal.
    struct Blinking : engine::IInputSource {
        void Poll(std::int64_t frame, engine::InputFrame& f) override {
            f.axes["Vertical"] = 1;
            if (frame % 2 == 1) f.axes["Horizontal"] = 0.25f;
        }
    };
    test::TestWorld w;
    engine::Input& input = w->GetSystem<engine::Input>();
    input.SetSource(std::make_unique<Blinking>());
    std::vector<std::size_t> seen;
    input.SetObserver([&](const engine::InputFrame& f) { seen.push_back(f.axes.size()); });
    for (int i = 1; i <= 4; ++i) {
        w.Step();
        const bool odd = w->time().frameCount() % 2 == 1;
        EXPECT_FLOAT_EQ(input.AxisValue("Horizontal"), odd ? 0.25f : 0.0f) << "frame " << i;
        EXPECT_FLOAT_EQ(input.AxisValue("Vertical"), 1.0f) << "frame " << i;
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 1, 2, 1}));
}

TEST_F(InputTest, ButtonDownAndUpOnlyOnTheirFrame) {
    // These are absolute frame numbers, scheduled before the first step.
    script.PressAt(3, "Jump");
    script.ReleaseAt(5, "Jump");
    struct Expect {
        bool held, down, up;
    };
    // Held is already true on the frame the button goes down and already false on the frame it
    // comes up.
    const Expect frames[] = {
        {false, false, false},  // 1
        {false, false, false},  // 2
        {true, true, false},    // 3
        {true, false, false},   // 4
        {false, false, true},   // 5
        {false, false, false},  // 6
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        w.Step();
        // Stops the test if the world's frame number and the table row drift apart, since the
        // later rows would then mean nothing.
        ASSERT_EQ(w->time().frameCount(), static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(input.ButtonHeld("Jump"), frames[i].held) << "frame " << i + 1;
        EXPECT_EQ(input.ButtonWentDown("Jump"), frames[i].down) << "frame " << i + 1;
        EXPECT_EQ(input.ButtonWentUp("Jump"), frames[i].up) << "frame " << i + 1;
    }
}

TEST_F(InputTest, TapGoesDownAndUpInOneFrame) {
    script.Tap("Jump");
    w.Step();
    EXPECT_TRUE(input.ButtonWentDown("Jump"));
    EXPECT_TRUE(input.ButtonWentUp("Jump"));
    // The release follows the press within the frame, so code that looks only at held misses a
    // tap.
    EXPECT_FALSE(input.ButtonHeld("Jump"));
    w.Step();
    EXPECT_FALSE(input.ButtonWentDown("Jump"));
}

TEST_F(InputTest, PointersTrackPositionDeltaAndPhase) {
    script.PointerDown({100, 100}, 0);
    w.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.FindPointer(0)->phase, engine::PointerPhase::Began);
    script.PointerMove({130, 90}, 0);
    w.Step();
    // The difference between the two positions: 130 - 100 and 90 - 100.
    EXPECT_EQ(input.FindPointer(0)->delta, engine::Vector2(30, -10));
    EXPECT_EQ(input.FindPointer(0)->phase, engine::PointerPhase::Moved);
    // Nothing was queued for this frame, so the pointer stays down but counts as stationary.
    w.Step();
    EXPECT_EQ(input.FindPointer(0)->phase, engine::PointerPhase::Stationary);
    script.PointerUp({130, 90}, 0);
    w.Step();
    // An ended pointer can still be found on its last frame and is gone on the next.
    EXPECT_EQ(input.FindPointer(0)->phase, engine::PointerPhase::Ended);
    w.Step();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
