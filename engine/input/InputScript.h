#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ScriptedInput;
class Screen;

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input written down as text, one step a line, played through scripted input:
//
//   FRAME key BUTTON        down and up within frame FRAME (a button name: Pick, Submit, ...)
//   FRAME hold BUTTON       held from FRAME on
//   FRAME release BUTTON
//   FRAME axis NAME VALUE   an axis (Horizontal, Vertical) set to VALUE in -1..1 from FRAME on
//   FRAME click X Y         the mouse pressed at FRAME and let go the frame after, at X, Y in
//                           fractions of the screen, (0, 0) at the top left as in a picture
//
// FRAME is the world's frame count (the first frame is 1); "#" starts a comment. A malformed
// line throws InputScriptError naming the line.
class InputScript {
public:
    enum class Kind { Key, Hold, Release, Axis, Click };
    struct Step {
        std::int64_t frame = 0;
        Kind kind = Kind::Key;
        std::string name;  // button or axis
        float value = 0;   // axis
        Vector2 at{0};     // click, fractions of the screen from the top left
        friend bool operator==(const Step&, const Step&) = default;
    };

    // Both throw InputScriptError: for a malformed line, and from Load for a file that cannot
    // be read.
    static std::vector<Step> Parse(std::string_view text);
    static std::vector<Step> Load(const std::string& path);
    // Schedules every step on `input`; clicks find their pixels from `screen` when they
    // happen, so `screen` must outlive the schedule (both belong to one world).
    static void Schedule(const std::vector<Step>& steps, ScriptedInput& input, const Screen& screen);
};

}  // namespace engine
