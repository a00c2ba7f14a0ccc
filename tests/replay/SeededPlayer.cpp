/*
 * Makes up one frame of input per poll, from the frame number and a seeded generator. The order of
 * the random draws is part of the result: adding, removing or moving one changes all the input
 * after it.
 */
#include "SeededPlayer.h"

#include <array>

namespace {

constexpr std::int64_t kMenuFrames = 900;  // title menu, loading, the tap that starts the game
constexpr std::array<const char*, 4> kTaps{"Pick", "Eat", "Special", "Attack"};

}  // namespace

void SeededPlayer::Poll(std::int64_t frameCount, engine::InputFrame& frame) {
    if (frameCount <= kMenuFrames) {
        // Frames 30, 90 and so on up to 870, fifteen taps in all, without using the generator.
        if (frameCount % 60 == 30) {
            frame.wentDown.insert("Submit");
            frame.wentUp.insert("Submit");
        }
        return;
    }
    if (frameCount >= nextTurn_) {
        horizontal_ = Uniform(-1, 1);
        vertical_ = Uniform(-0.3f, 1);
        nextTurn_ = frameCount + Between(20, 90);
    }
    frame.axes["Horizontal"] = horizontal_;
    frame.axes["Vertical"] = vertical_;
    if (Between(0, 120) == 0) {
        jumpHeld_ = !jumpHeld_;
        (jumpHeld_ ? frame.wentDown : frame.wentUp).insert("Jump");
    }
    if (jumpHeld_) frame.held.insert("Jump");
    // Both ends are included, so this is one chance in 46.
    if (Between(0, 45) == 0) {
        const char* key = kTaps[static_cast<std::size_t>(Between(0, static_cast<int>(kTaps.size()) - 1))];
        frame.wentDown.insert(key);
        frame.wentUp.insert(key);
    }
    if (Between(0, 30) == 0) {
        const engine::Vector2 at(Uniform(700, 1200), Uniform(400, 700));
        engine::PointerPhase phase = engine::PointerPhase::Moved;
        // One pointer event in four presses or releases the button, in turn; the others only move.
        if (Between(0, 3) == 0) {
            phase = mouseDown_ ? engine::PointerPhase::Ended : engine::PointerPhase::Began;
            mouseDown_ = !mouseDown_;
        }
        frame.pointerEvents.push_back({engine::PointerEvent::kMouse, phase, at});
    }
}
