/*
 * Stores a run of unchanged input as one entry. The constructor hooks the world's Input and
 * application; pause notifications wait in pendingPauses_ until Observe moves them into the next
 * entry. Both hooks capture this, so they must be removed before the recorder goes, and the world
 * must outlive it.
 */
#include "engine/input/InputRecorder.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

InputRecorder::InputRecorder(World& world) : world_(world) {
    world_.GetSystem<Input>().SetObserver([this](const InputFrame& input) {
        const Screen& screen = world_.GetSystem<Screen>();
        Observe(world_.time().frameCount(), world_.time().realFrameSeconds(), screen.width(), screen.height(), input);
    });
    world_.application().SetPauseObserver([this](bool paused) { ObservePause(paused); });
    attached_ = true;
}

InputRecorder::~InputRecorder() { Detach(); }

void InputRecorder::Detach() {
    if (!attached_) return;
    world_.GetSystem<Input>().SetObserver({});
    world_.application().SetPauseObserver({});
    attached_ = false;
}

void InputRecorder::Observe(std::int64_t frame, double frameSeconds, int screenWidth, int screenHeight,
                            const InputFrame& input) {
    if (!frames_.empty()) {
        const RecordedFrame& last = frames_.back();
        // Button edges force an entry: with all else steady, a press at frame 10 released at 20
        // stores those two and skips 11 to 19.
        const bool same = pendingPauses_.empty() && input.wentDown.empty() && input.wentUp.empty() &&
                          input.pointerEvents.empty() && input.held == last.input.held &&
                          input.axes == last.input.axes && frameSeconds == last.frameSeconds &&
                          screenWidth == last.screenWidth && screenHeight == last.screenHeight;
        if (same) return;
    }
    frames_.push_back(RecordedFrame{frame, frameSeconds, screenWidth, screenHeight, input, std::move(pendingPauses_)});
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingPauses_.clear();
}

}  // namespace engine
