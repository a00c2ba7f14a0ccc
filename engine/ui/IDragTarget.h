#pragma once

#include "engine/ui/PointerInfo.h"

namespace engine {

// Implemented by interface components that take this pointer event. `event` is the input
// system's, valid for the call only (see PointerInfo).
class IDragTarget {
public:
    virtual void OnDrag(PointerInfo& event) = 0;

protected:
    ~IDragTarget() = default;
};

}  // namespace engine
