#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by interface components that take this pointer event.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};

}  // namespace engine
