/*
 * Collects axis values, button changes and pointer events between polls and hands them over in
 * Poll. Actions due by then run first, through the same public methods, so their effects show in
 * that very frame. Axes and held buttons persist, while downs, ups and pointer events are given
 * out once.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

void ScriptedInput::Poll(std::int64_t frameCount, InputFrame& frame) {
    while (!schedule_.empty() && schedule_.begin()->first <= frameCount) {
        // The action is taken out before it runs, since it may schedule more; one it adds for this
        // frame or an earlier one runs in this same loop.
        Action action = std::move(schedule_.begin()->second);
        schedule_.erase(schedule_.begin());
        action(*this);
    }
    for (const auto& [name, value] : axes_) frame.axes[name] = value;
    frame.held = held_;
    frame.wentDown = std::move(wentDown_);
    frame.wentUp = std::move(wentUp_);
    frame.pointerEvents = std::move(pointerEvents_);
    // A moved-from container has no guaranteed contents, so each is emptied before new input
    // collects.
    wentDown_.clear();
    wentUp_.clear();
    pointerEvents_.clear();
}

void ScriptedInput::SetAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

void ScriptedInput::Press(std::string_view button) {
    if (held_.emplace(button).second) wentDown_.emplace(button);
}

void ScriptedInput::Release(std::string_view button) {
    auto it = held_.find(button);
    if (it == held_.end()) return;
    held_.erase(it);
    wentUp_.emplace(button);
}

void ScriptedInput::Tap(std::string_view button) {
    // A held button ignores the tap; otherwise down and up are reported together and held_ stays
    // unchanged.
    if (IsHeld(button)) return;
    wentDown_.emplace(button);
    wentUp_.emplace(button);
}

void ScriptedInput::ReleaseAll() {
    while (!held_.empty()) Release(*held_.begin());
}

void ScriptedInput::PointerDown(const Vector2& position, int pointerId) {
    pointerEvents_.push_back({pointerId, PointerPhase::Began, position});
}

void ScriptedInput::PointerMove(const Vector2& position, int pointerId) {
    pointerEvents_.push_back({pointerId, PointerPhase::Moved, position});
}

void ScriptedInput::PointerUp(const Vector2& position, int pointerId) {
    pointerEvents_.push_back({pointerId, PointerPhase::Ended, position});
}

// Actions for the same frame run in the order they were added.
void ScriptedInput::At(std::int64_t frame, Action action) { schedule_.emplace(frame, std::move(action)); }

void ScriptedInput::SetAxisAt(std::int64_t frame, std::string name, float value) {
    At(frame, [name = std::move(name), value](ScriptedInput& s) { s.SetAxis(name, value); });
}

void ScriptedInput::PressAt(std::int64_t frame, std::string button) {
    At(frame, [button = std::move(button)](ScriptedInput& s) { s.Press(button); });
}

void ScriptedInput::ReleaseAt(std::int64_t frame, std::string button) {
    At(frame, [button = std::move(button)](ScriptedInput& s) { s.Release(button); });
}

}  // namespace engine
