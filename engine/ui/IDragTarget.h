#pragma once

#include "engine/ui/PointerInfo.h"

namespace engine {

// Implemented by interface components that take this pointer event.
class IDragTarget {
public:
    virtual void OnDrag(PointerInfo& event) = 0;

protected:
    ~IDragTarget() = default;
};

}  // namespace engine
