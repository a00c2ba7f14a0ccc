/*
 * Passes each of four pointer callbacks to the matching event, handing every listener the same
 * PointerInfo by reference.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IDragTarget.h"
#include "engine/ui/IClickHandler.h"
#include "engine/ui/IPressHandler.h"
#include "engine/ui/IReleaseHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Forwards the pointer events of its object to listeners (a held button, a stick area).
class PointerRelay : public Component,
                     public IPressHandler,
                     public IReleaseHandler,
                     public IClickHandler,
                     public IDragTarget {
public:
    UiEvent<PointerInfo&> onPointerDown;
    UiEvent<PointerInfo&> onPointerUp;
    UiEvent<PointerInfo&> onPointerClick;
    UiEvent<PointerInfo&> onDrag;

    // The relay counts as a handler of all four kinds even without listeners, so while enabled it
    // ends UiInputSystem's upward search at its own object and a click handler on a parent is not
    // reached.
    void OnPointerDown(PointerInfo& event) override { onPointerDown.Invoke(event); }
    void OnPointerUp(PointerInfo& event) override { onPointerUp.Invoke(event); }
    void OnPointerClick(PointerInfo& event) override { onPointerClick.Invoke(event); }
    void OnDrag(PointerInfo& event) override { onDrag.Invoke(event); }
};

}  // namespace engine
