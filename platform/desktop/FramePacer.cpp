/*
 * Measures the time between frames and sleeps out what is left of a frame to hold a wanted rate.
 */
#include "platform/desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace platform {

double FramePacer::NextFrameSeconds() {
    Clock::time_point now = Clock::now();
    double seconds = firstFrameDone_ ? std::chrono::duration<double>(now - frameStart_).count() : 1.0 / 60.0;
    frameStart_ = now;
    firstFrameDone_ = true;
    return std::clamp(seconds, 1e-4, kLongestFrame);
}

void FramePacer::WaitForTarget(int fps) {
    if (fps <= 0 || !firstFrameDone_) return;
    // Counted from the frame's start, so the work already done shortens the sleep.
    auto deadline = frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(deadline);
}

}  // namespace platform
