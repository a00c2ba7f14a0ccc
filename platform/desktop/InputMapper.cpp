/*
 * Turns SDL key, button and stick events into the actions of an input frame. Events update the
 * sets of held keys and buttons through Track, which gathers presses and releases until Fill hands
 * them over and clears them. Actions come from the bindings, or from the defaults when there are
 * none. Those starting with "Move" feed the axes and are kept out of the button sets.
 */
#include "platform/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/input/KeyBindings.h"

namespace platform {
namespace {

// On a tie the first value wins, so keys at -1 beat a stick at 1.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

bool IsDirection(const std::string& action) { return action.rfind("Move", 0) == 0; }

// The actions of a key or pad button in the default bindings, as KeyBindings chooses them.
std::vector<std::string_view> DefaultActions(int code, bool pad) {
    std::vector<std::string_view> actions;
    const auto& defaults = engine::KeyBindings::Defaults();
    for (const auto& b : defaults) {
        if (pad ? b.pad == code : b.key == code) actions.push_back(b.action);
    }
    // An alternative key counts only when no action has the code as its main key; pad buttons have
    // no such fallback.
    if (!actions.empty() || pad) return actions;
    for (const auto& b : defaults) {
        if (b.altKey == code) actions.push_back(b.action);
    }
    return actions;
}

}  // namespace

// Rescales what lies beyond the dead zone so that output starts from 0 without a jump: were the
// zone 0.2, an input of 0.6 would give 0.5.
float InputMapper::ApplyDeadZone(float value) {
    float magnitude = std::fabs(value);
    if (magnitude <= kStickDeadZone) return 0;
    float scaled = std::min((magnitude - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
    return std::copysign(scaled, value);
}

std::set<std::string> InputMapper::Held() const {
    std::set<std::string> held;
    for (int key : keys_) {
        for (std::string_view a : bindings_ ? bindings_->ActionsOfKey(key) : DefaultActions(key, false))
            held.emplace(a);
    }
    for (int button : padButtons_) {
        for (std::string_view a : bindings_ ? bindings_->ActionsOfPad(button) : DefaultActions(button, true))
            held.emplace(a);
    }
    return held;
}

// Applies `change` to the held keys and buttons, noting the buttons that went down or up.
template <class Change>
void InputMapper::Track(Change change) {
    // Compares actions, not keys: with two keys on one action, pressing the second or releasing
    // the first reports nothing.
    const std::set<std::string> before = Held();
    change();
    const std::set<std::string> after = Held();
    for (const std::string& a : after) {
        if (!before.count(a) && !IsDirection(a)) wentDown_.insert(a);
    }
    for (const std::string& a : before) {
        if (!after.count(a) && !IsDirection(a)) wentUp_.insert(a);
    }
}

void InputMapper::KeyDown(SDL_Scancode key) {
    // Ignores key repeat. A key the bindings accept in the next line is never stored, so its
    // release does nothing either.
    if (keys_.count(key)) return;
    if (bindings_ && bindings_->OfferKey(key)) return;
    Track([&] { keys_.insert(key); });
}

void InputMapper::KeyUp(SDL_Scancode key) {
    if (!keys_.count(key)) return;
    Track([&] { keys_.erase(key); });
}

void InputMapper::StickAxis(SDL_GameControllerAxis axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = ApplyDeadZone(value);
    // SDL's stick Y grows downwards, while "Vertical" is positive for up.
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -ApplyDeadZone(value);
}

void InputMapper::PadButton(SDL_GameControllerButton button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    if (down) {
        if (padButtons_.count(button)) return;
        if (bindings_ && bindings_->OfferPad(button)) return;
        Track([&] { padButtons_.insert(button); });
    } else if (padButtons_.count(button)) {
        Track([&] { padButtons_.erase(button); });
    }
}

void InputMapper::ReleasePad() {
    Track([&] { padButtons_.clear(); });
    stickX_ = stickY_ = 0;
}

void InputMapper::ReleaseAll() {
    // Clearing inside Track reports the held buttons as released, so none stays stuck down.
    Track([&] {
        keys_.clear();
        padButtons_.clear();
    });
    stickX_ = stickY_ = 0;
}

// Opposite directions held together cancel to 0.
float InputMapper::Direction(const std::set<std::string>& held, const char* negative, const char* positive) const {
    float value = 0;
    if (held.count(negative)) value -= 1;
    if (held.count(positive)) value += 1;
    return value;
}

// Call once per frame, since it empties the pending sets. A button tapped between two calls
// appears as both down and up, though not as held.
void InputMapper::Fill(engine::InputFrame& frame) {
    const std::set<std::string> held = Held();
    frame.axes["Horizontal"] = Stronger(Direction(held, "MoveLeft", "MoveRight"), stickX_);
    frame.axes["Vertical"] = Stronger(Direction(held, "MoveDown", "MoveUp"), stickY_);
    for (const std::string& a : held) {
        if (!IsDirection(a)) frame.held.insert(a);
    }
    for (const std::string& a : wentDown_) frame.wentDown.insert(a);
    for (const std::string& a : wentUp_) frame.wentUp.insert(a);
    wentDown_.clear();
    wentUp_.clear();
}

}  // namespace platform
