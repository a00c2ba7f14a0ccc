#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/InputRecording.h"

namespace engine {

// Plays recorded frames back as the input of the same frame numbers. Between two stored
// frames the axes and held buttons of the last one go on, with nothing going down or up. The
// runner asks it for each frame's time and screen size, so the replay steps as the recorded
// run did.
class InputReplay : public IInputSource {
public:
    // `frames` in increasing frame order (as a recording holds them); `firstFrameSeconds` and
    // the screen size apply before the first stored frame.
    InputReplay(std::vector<RecordedFrame> frames, double firstFrameSeconds, int screenWidth, int screenHeight);

    void Poll(std::int64_t frameCount, InputFrame& frame) override;
    // Called with each recorded pause notification as its frame begins (the runner passes
    // it to the application).
    void SetPauseHandler(std::function<void(bool)> handler) { pauseHandler_ = std::move(handler); }

    // The stored frame in force at `frame` (the last one at or before it; owned by the
    // replay, valid while it lives), or null before the first stored frame.
    const RecordedFrame* InForce(std::int64_t frame) const;
    double FrameSeconds(std::int64_t frame) const;
    int ScreenWidth(std::int64_t frame) const;
    int ScreenHeight(std::int64_t frame) const;

private:
    std::vector<RecordedFrame> frames_;
    double firstFrameSeconds_;
    int screenWidth_;
    int screenHeight_;
    std::function<void(bool)> pauseHandler_;
};

}  // namespace engine
