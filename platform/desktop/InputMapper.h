#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <set>
#include <string_view>

#include "engine/input/InputFrame.h"

namespace platform {

// Turns device state into the engine's axes and buttons, without any window: arrows and
// WASD drive "Horizontal" and "Vertical" (opposite keys cancel), space is "Jump"; a gamepad's
// left stick drives the same axes (up is +Vertical, with a dead zone) and its south button is
// "Jump". Of keys and stick, the larger deflection wins. The interface's keys are buttons too
// (kKeyButtons: Esc is "Cancel", Enter "Submit", F "Attack", ...). Buttons pressed and
// released between two frames count as down and up in the next frame.
class InputMapper {
public:
    static constexpr float kStickDeadZone = 0.2f;

    struct KeyButton {
        SDL_Scancode key;
        std::string_view button;
    };
    // The keys of the interface's controls and the buttons they press.
    static const KeyButton kKeyButtons[];

    void KeyDown(SDL_Scancode key);
    void KeyUp(SDL_Scancode key);
    // `value` in -1..1 as SDL reports it (stick up is negative Y).
    void StickAxis(SDL_GameControllerAxis axis, float value);
    void PadButton(SDL_GameControllerButton button, bool down);
    // Forgets held keys and the stick (focus lost, pad removed).
    void ReleaseAll();

    // Writes this frame's axes and buttons and starts the next frame.
    void Fill(engine::InputFrame& frame);

    static float ApplyDeadZone(float value);

private:
    float KeyAxis(SDL_Scancode negative1, SDL_Scancode negative2, SDL_Scancode positive1, SDL_Scancode positive2) const;
    void SetJump(int source, bool down);

    std::set<SDL_Scancode> keys_;
    std::set<std::string_view> keyWentDown_, keyWentUp_;
    float stickX_ = 0;
    float stickY_ = 0;
    int jumpHeld_ = 0;  // bit 0 keyboard, bit 1 pad
    bool jumpWentDown_ = false;
    bool jumpWentUp_ = false;
};

}  // namespace platform
