#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerPhase.h"

namespace engine {

// A change of one pointer (the mouse, id -1, or a finger, id 0 and up) at a screen position
// in pixels, (0, 0) at the bottom left.
struct PointerEvent {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    PointerPhase phase = PointerPhase::Began;
    Vector2 position{0};
};

}  // namespace engine
