#pragma once

#include <vector>

#include "engine/input/InputRecording.h"

namespace engine {

class World;

// Keeps every frame whose input, frame time or screen size changed, whatever the source:
// installed as the world's input observer, it sees each frame's input right after the source
// has given it, and as the application's pause observer the focus changes between frames.
// The frames then go into an InputRecording.
class InputRecorder {
public:
    // Keeps a reference to `world`, which must outlive the recorder; the destructor detaches.
    explicit InputRecorder(World& world);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Stops observing; the frames stay.
    void Detach();
    // Valid until the next frame is observed or the frames are taken.
    const std::vector<RecordedFrame>& frames() const { return frames_; }
    // Moves the frames out; the recorder is left with none.
    std::vector<RecordedFrame> TakeFrames() { return std::move(frames_); }

    // The world's frame `frame` read `input`; stored if it differs from the last stored frame.
    void Observe(std::int64_t frame, double frameSeconds, int screenWidth, int screenHeight, const InputFrame& input);
    // A pause notification came; it is stored with the next frame.
    void ObservePause(bool paused) { pendingPauses_.push_back(paused ? 1 : 0); }

private:
    World& world_;
    bool attached_ = false;
    std::vector<RecordedFrame> frames_;
    std::vector<std::uint8_t> pendingPauses_;
};

}  // namespace engine
