#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerPhase.h"

namespace engine {

// A pointer as the game reads it this frame.
struct Pointer {
    int pointerId = -1;
    Vector2 position{0};
    Vector2 delta{0};
    PointerPhase phase = PointerPhase::Stationary;
    bool down = false;  // pressed (for the mouse, its button; a touch always)
};

}  // namespace engine
