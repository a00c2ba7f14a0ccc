#pragma once

#include <chrono>

namespace platform {

// Measures frames on the wall clock and, with a target frame rate, sleeps away what is
// left of each frame.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Seconds since the previous call (the first call: one 60th of a second), at most 1/4 s
    // so that a stall (a dragged window, a debugger) does not hand the game a huge step.
    double NextFrameSeconds();
    // Sleeps until 1/fps after the start of this frame; nothing for fps <= 0.
    void WaitForTarget(int fps);

    static constexpr double kLongestFrame = 0.25;

private:
    Clock::time_point frameStart_{};
    bool firstFrameDone_ = false;
};

}  // namespace platform
