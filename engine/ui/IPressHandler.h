#pragma once

#include "engine/ui/PointerInfo.h"

namespace engine {

// Implemented by interface components that take this pointer event.
class IPressHandler {
public:
    virtual void OnPointerDown(PointerInfo& event) = 0;

protected:
    ~IPressHandler() = default;
};

}  // namespace engine
