#pragma once

#include "engine/ui/PointerInfo.h"

namespace engine {

// Implemented by interface components that take this pointer event. `event` is the input
// system's, valid for the call only (see PointerInfo).
class IPressHandler {
public:
    virtual void OnPointerDown(PointerInfo& event) = 0;

protected:
    ~IPressHandler() = default;
};

}  // namespace engine
