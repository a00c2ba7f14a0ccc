#pragma once

#include "engine/ui/PointerInfo.h"

namespace engine {

// Implemented by interface components that take this pointer event. `event` is the input
// system's, valid for the call only (see PointerInfo).
class IClickHandler {
public:
    virtual void OnPointerClick(PointerInfo& event) = 0;

protected:
    ~IClickHandler() = default;
};

}  // namespace engine
