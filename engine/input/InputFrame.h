#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

// What an input source reports for one frame: axis values, the buttons held at the end of
// the frame and those that went down or up during it (a tap can do both), and the pointer
// changes in the order they happened.
struct InputFrame {
    std::map<std::string, float, std::less<>> axes;
    std::set<std::string, std::less<>> held;
    std::set<std::string, std::less<>> wentDown;
    std::set<std::string, std::less<>> wentUp;
    std::vector<PointerEvent> pointerEvents;

    void Clear() {
        axes.clear();
        ClearAllButAxes();
    }
    void ClearAllButAxes() {
        held.clear();
        wentDown.clear();
        wentUp.clear();
        pointerEvents.clear();
    }
};

}  // namespace engine
