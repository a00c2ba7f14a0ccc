#pragma once

#include <cstdint>

#include "engine/input/InputFrame.h"

namespace engine {

// Where input comes from: the desktop's devices, a script for tests and the autoplayer.
// Poll fills `frame` (cleared by the caller) once at the start of every frame.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(std::int64_t frameCount, InputFrame& frame) = 0;
};

}  // namespace engine
