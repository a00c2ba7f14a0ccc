#pragma once

#include <cstdint>

#include "engine/input/InputFrame.h"

namespace engine {

// Where input comes from: the desktop's devices, a script for tests and the autoplayer.
// Poll fills `frame` once at the start of every frame: the caller clears it (the axes the
// source does not set are dropped after the poll).
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // [out] frame: this frame's axes, buttons and pointer events.
    virtual void Poll(std::int64_t frameCount, InputFrame& frame) = 0;
};

}  // namespace engine
