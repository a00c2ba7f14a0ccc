#include "platform/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kKeyboard = 1;
constexpr int kPad = 2;

float Stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

}  // namespace

float InputMapper::ApplyDeadZone(float value) {
    float magnitude = std::fabs(value);
    if (magnitude <= kStickDeadZone)
        return 0;
    float scaled = std::min((magnitude - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
    return std::copysign(scaled, value);
}

void InputMapper::KeyDown(SDL_Scancode key) {
    keys_.insert(key);
    if (key == SDL_SCANCODE_SPACE)
        SetJump(kKeyboard, true);
}

void InputMapper::KeyUp(SDL_Scancode key) {
    keys_.erase(key);
    if (key == SDL_SCANCODE_SPACE)
        SetJump(kKeyboard, false);
}

void InputMapper::StickAxis(SDL_GameControllerAxis axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        stickX_ = ApplyDeadZone(value);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        stickY_ = -ApplyDeadZone(value);
}

void InputMapper::PadButton(SDL_GameControllerButton button, bool down) {
    if (button == SDL_CONTROLLER_BUTTON_A)
        SetJump(kPad, down);
}

void InputMapper::SetJump(int source, bool down) {
    bool was = jumpHeld_ != 0;
    jumpHeld_ = down ? (jumpHeld_ | source) : (jumpHeld_ & ~source);
    bool is = jumpHeld_ != 0;
    if (!was && is)
        jumpWentDown_ = true;
    if (was && !is)
        jumpWentUp_ = true;
}

void InputMapper::ReleaseAll() {
    keys_.clear();
    stickX_ = stickY_ = 0;
    SetJump(kKeyboard | kPad, false);
}

float InputMapper::KeyAxis(SDL_Scancode negative1, SDL_Scancode negative2, SDL_Scancode positive1,
                           SDL_Scancode positive2) const {
    float value = 0;
    if (keys_.count(negative1) || keys_.count(negative2))
        value -= 1;
    if (keys_.count(positive1) || keys_.count(positive2))
        value += 1;
    return value;
}

void InputMapper::Fill(engine::InputFrame& frame) {
    float h = KeyAxis(SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D);
    float v = KeyAxis(SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_UP, SDL_SCANCODE_W);
    frame.axes["Horizontal"] = Stronger(h, stickX_);
    frame.axes["Vertical"] = Stronger(v, stickY_);
    if (jumpHeld_)
        frame.held.insert("Jump");
    if (jumpWentDown_)
        frame.wentDown.insert("Jump");
    if (jumpWentUp_)
        frame.wentUp.insert("Jump");
    jumpWentDown_ = jumpWentUp_ = false;
}

}  // namespace platform
