#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/IInputSource.h"

namespace engine {

// Input from a script: tests and the autoplayer set axes, press and release buttons and
// move pointers, at once (seen by the next frame) or at given frame numbers. Axis values
// and held buttons stay until changed.
class ScriptedInput : public IInputSource {
public:
    using Action = std::function<void(ScriptedInput&)>;

    void Poll(std::int64_t frameCount, InputFrame& frame) override;

    void SetAxis(std::string_view name, float value);
    void Press(std::string_view button);
    void Release(std::string_view button);
    // Down and up within the next frame.
    void Tap(std::string_view button);
    void ReleaseAll();

    void PointerDown(const Vector2& position, int pointerId = PointerEvent::kMouse);
    void PointerMove(const Vector2& position, int pointerId = PointerEvent::kMouse);
    void PointerUp(const Vector2& position, int pointerId = PointerEvent::kMouse);

    // Runs `action` at the start of frame `frame` (World frame count; the first frame is 1).
    // The action is kept by value: whatever it captures must outlive that frame.
    void At(std::int64_t frame, Action action);
    void SetAxisAt(std::int64_t frame, std::string name, float value);
    void PressAt(std::int64_t frame, std::string button);
    void ReleaseAt(std::int64_t frame, std::string button);

    bool IsHeld(std::string_view button) const { return held_.count(button) != 0; }
    std::size_t scheduledCount() const { return schedule_.size(); }

private:
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> wentDown_;
    std::set<std::string, std::less<>> wentUp_;
    std::vector<PointerEvent> pointerEvents_;
    std::multimap<std::int64_t, Action> schedule_;
};

}  // namespace engine
