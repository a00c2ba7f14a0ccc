#include "platform/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kKeyboard = 1;
constexpr int kPad = 2;

float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

const InputMapper::KeyButton InputMapper::kKeyButtons[] = {
    {SDL_SCANCODE_ESCAPE, "Cancel"},  {SDL_SCANCODE_RETURN, "Submit"}, {SDL_SCANCODE_KP_ENTER, "Submit"},
    {SDL_SCANCODE_F, "Attack"},       {SDL_SCANCODE_E, "Pick"},        {SDL_SCANCODE_Q, "Eat"},
    {SDL_SCANCODE_R, "Special"},      {SDL_SCANCODE_H, "QuestHelp"},   {SDL_SCANCODE_DELETE, "QuestCancel"},
    {SDL_SCANCODE_C, "ChildCall"},    {SDL_SCANCODE_V, "ChildUncall"}, {SDL_SCANCODE_X, "ChildEat"},
    {SDL_SCANCODE_Z, "ChildSpecial"}, {SDL_SCANCODE_O, "Settings"},    {SDL_SCANCODE_K, "Skins"},
    {SDL_SCANCODE_LEFT, "Previous"},  {SDL_SCANCODE_RIGHT, "Next"},    {SDL_SCANCODE_B, "Buy"},
};

float InputMapper::ApplyDeadZone(float value) {
    float magnitude = std::fabs(value);
    if (magnitude <= kStickDeadZone) return 0;
    float scaled = std::min((magnitude - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
    return std::copysign(scaled, value);
}

void InputMapper::KeyDown(SDL_Scancode key) {
    if (keys_.insert(key).second) {
        for (const KeyButton& k : kKeyButtons) {
            if (k.key == key) keyWentDown_.insert(k.button);
        }
    }
    if (key == SDL_SCANCODE_SPACE) SetJump(kKeyboard, true);
}

void InputMapper::KeyUp(SDL_Scancode key) {
    if (keys_.erase(key) > 0) {
        for (const KeyButton& k : kKeyButtons) {
            if (k.key == key) keyWentUp_.insert(k.button);
        }
    }
    if (key == SDL_SCANCODE_SPACE) SetJump(kKeyboard, false);
}

void InputMapper::StickAxis(SDL_GameControllerAxis axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = ApplyDeadZone(value);
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -ApplyDeadZone(value);
}

void InputMapper::PadButton(SDL_GameControllerButton button, bool down) {
    if (button == SDL_CONTROLLER_BUTTON_A) SetJump(kPad, down);
}

void InputMapper::SetJump(int source, bool down) {
    bool was = jumpHeld_ != 0;
    jumpHeld_ = down ? (jumpHeld_ | source) : (jumpHeld_ & ~source);
    bool is = jumpHeld_ != 0;
    if (!was && is) jumpWentDown_ = true;
    if (was && !is) jumpWentUp_ = true;
}

void InputMapper::ReleaseAll() {
    for (const KeyButton& k : kKeyButtons) {
        if (keys_.count(k.key)) keyWentUp_.insert(k.button);
    }
    keys_.clear();
    stickX_ = stickY_ = 0;
    SetJump(kKeyboard | kPad, false);
}

float InputMapper::KeyAxis(SDL_Scancode negative1, SDL_Scancode negative2, SDL_Scancode positive1,
                           SDL_Scancode positive2) const {
    float value = 0;
    if (keys_.count(negative1) || keys_.count(negative2)) value -= 1;
    if (keys_.count(positive1) || keys_.count(positive2)) value += 1;
    return value;
}

void InputMapper::Fill(engine::InputFrame& frame) {
    float h = KeyAxis(SDL_SCANCODE_LEFT, SDL_SCANCODE_A, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D);
    float v = KeyAxis(SDL_SCANCODE_DOWN, SDL_SCANCODE_S, SDL_SCANCODE_UP, SDL_SCANCODE_W);
    frame.axes["Horizontal"] = Stronger(h, stickX_);
    frame.axes["Vertical"] = Stronger(v, stickY_);
    if (jumpHeld_) frame.held.insert("Jump");
    if (jumpWentDown_) frame.wentDown.insert("Jump");
    if (jumpWentUp_) frame.wentUp.insert("Jump");
    jumpWentDown_ = jumpWentUp_ = false;
    for (const KeyButton& k : kKeyButtons) {
        if (keys_.count(k.key)) frame.held.insert(std::string(k.button));
    }
    for (std::string_view button : keyWentDown_) frame.wentDown.insert(std::string(button));
    for (std::string_view button : keyWentUp_) frame.wentUp.insert(std::string(button));
    keyWentDown_.clear();
    keyWentUp_.clear();
}

}  // namespace platform
