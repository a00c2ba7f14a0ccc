#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by interface components that take this pointer event.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

}  // namespace engine
