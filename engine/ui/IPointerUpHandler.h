#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by interface components that take this pointer event.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};

}  // namespace engine
