/*
 * Looks up recorded frames by number and copies their input into the caller's frame. Poll and the
 * getters for time and screen size all go through InForce, so they agree on the stored frame they
 * use. No cursor is kept, so frames may be asked for in any order.
 */
#include "engine/input/InputReplay.h"

#include <algorithm>

namespace engine {

InputReplay::InputReplay(std::vector<RecordedFrame> frames, double firstFrameSeconds, int screenWidth, int screenHeight)
    : frames_(std::move(frames)),
      firstFrameSeconds_(firstFrameSeconds),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight) {}

const RecordedFrame* InputReplay::InForce(std::int64_t frame) const {
    // With frames 1, 5 and 9 stored, asking for 7 finds 9 as the first later one and steps back to
    // 5.
    auto it = std::upper_bound(frames_.begin(), frames_.end(), frame,
                               [](std::int64_t f, const RecordedFrame& r) { return f < r.frame; });
    return it == frames_.begin() ? nullptr : &*(it - 1);
}

void InputReplay::Poll(std::int64_t frameCount, InputFrame& frame) {
    const RecordedFrame* now = InForce(frameCount);
    if (!now) return;
    frame.axes = now->input.axes;
    frame.held = now->input.held;
    // Downs, ups, pointer events and pauses belong to the stored frame alone; copying them on
    // repeats would fire them again.
    if (now->frame != frameCount) return;
    if (pauseHandler_) {
        for (std::uint8_t paused : now->pausesBefore) pauseHandler_(paused != 0);
    }
    frame.wentDown = now->input.wentDown;
    frame.wentUp = now->input.wentUp;
    frame.pointerEvents = now->input.pointerEvents;
}

double InputReplay::FrameSeconds(std::int64_t frame) const {
    const RecordedFrame* now = InForce(frame);
    return now ? now->frameSeconds : firstFrameSeconds_;
}

int InputReplay::ScreenWidth(std::int64_t frame) const {
    const RecordedFrame* now = InForce(frame);
    return now ? now->screenWidth : screenWidth_;
}

int InputReplay::ScreenHeight(std::int64_t frame) const {
    const RecordedFrame* now = InForce(frame);
    return now ? now->screenHeight : screenHeight_;
}

}  // namespace engine
