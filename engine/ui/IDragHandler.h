#pragma once

#include "engine/ui/PointerInfo.h"

namespace engine {

// Implemented by interface components that take this pointer event.
class IDragHandler {
public:
    virtual void OnDrag(PointerInfo& event) = 0;

protected:
    ~IDragHandler() = default;
};

}  // namespace engine
