#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// One pointer's state as an interface handler sees it. Positions are screen pixels. The input
// system owns it and hands it to handlers by reference for the length of one call; the object
// pointers are not owned and may dangle once the call returns (an object can be destroyed the
// same frame): a handler that keeps one holds a Ref instead.
struct PointerInfo {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    SceneObject* hitObject = nullptr;    // what the pointer is over now
    SceneObject* pressObject = nullptr;  // what took the press
    SceneObject* dragObject = nullptr;   // what receives drags
    bool pressed = false;
};

}  // namespace engine
