#pragma once

#include <string>

namespace engine {

// One action's controls. `action` is an input button ("Jump", "Attack", ...) or one of the
// movement directions ("MoveUp", "MoveDown", "MoveLeft", "MoveRight") that drive the axes.
// Keys are USB HID keyboard usages (the codes keyboards report, layout-independent); pad
// buttons are PadButton values.
struct KeyBinding {
    std::string action;
    int key = 0;     // 0: none
    int pad = -1;    // -1: none
    int altKey = 0;  // a second default key (arrows beside WASD); works while no action takes it
};

// A gamepad's buttons, in the order of the common controller layout.
enum class PadButton : int {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

}  // namespace engine
