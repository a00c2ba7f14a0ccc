#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by interface components that take this pointer event.
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& event) = 0;

protected:
    ~IDragHandler() = default;
};

}  // namespace engine
