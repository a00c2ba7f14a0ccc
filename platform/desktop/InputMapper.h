#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/input/InputFrame.h"

namespace engine {
class KeyBindings;
}

namespace platform {

// Turns device state into the engine's axes and buttons, without any window, through the
// key bindings (the defaults when none are given): the movement keys (WASD, and the arrows
// while no action takes them) drive "Horizontal" and "Vertical" (opposite keys cancel), Space
// and the pad's south button are "Jump", Esc "Cancel", Enter "Submit", F "Attack", ... A
// gamepad's left stick drives the same axes (up is +Vertical, with a dead zone); of keys and
// stick, the larger deflection wins. A button held by several keys or pad buttons is up when
// the last is released. Buttons pressed and released between two frames count as down and up
// in the next frame. While the bindings capture a key, the key binds instead of working.
class InputMapper {
public:
    static constexpr float kStickDeadZone = 0.2f;

    // `bindings`: the world's bindings (their codes are SDL's scancodes and buttons); null:
    // the default bindings, and no captures.
    explicit InputMapper(engine::KeyBindings* bindings = nullptr) : bindings_(bindings) {}

    void KeyDown(SDL_Scancode key);
    void KeyUp(SDL_Scancode key);
    // `value` in -1..1 as SDL reports it (stick up is negative Y).
    void StickAxis(SDL_GameControllerAxis axis, float value);
    void PadButton(SDL_GameControllerButton button, bool down);
    // Forgets held keys, pad buttons and the stick (focus lost, pad removed).
    void ReleaseAll();
    // Forgets the pad's buttons and stick (pad removed).
    void ReleasePad();

    // [out] frame: this frame's axes and buttons are written into it; the next frame starts.
    void Fill(engine::InputFrame& frame);

    static float ApplyDeadZone(float value);

private:
    // The buttons and directions the held keys and pad buttons work now.
    std::set<std::string> Held() const;
    template <class Change>
    void Track(Change change);
    float Direction(const std::set<std::string>& held, const char* negative, const char* positive) const;

    engine::KeyBindings* bindings_;
    std::set<int> keys_;
    std::set<int> padButtons_;
    std::set<std::string> wentDown_, wentUp_;
    float stickX_ = 0;
    float stickY_ = 0;
};

}  // namespace platform
