#pragma once

#include "engine/ui/PointerInfo.h"

namespace engine {

// Implemented by interface components that take this pointer event. `event` is the input
// system's, valid for the call only (see PointerInfo).
class IReleaseHandler {
public:
    virtual void OnPointerUp(PointerInfo& event) = 0;

protected:
    ~IReleaseHandler() = default;
};

}  // namespace engine
