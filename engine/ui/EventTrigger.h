/*
 * Turns pointer callbacks into UiEvents, so that other code can react to an object's pointer input
 * by listening instead of implementing the handler interfaces itself.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Forwards the pointer events of its object to listeners (a held button, a stick area).
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
public:
    // The payload is a reference, so the event object of the caller is passed on, not a copy.
    UiEvent<PointerEventData&> onPointerDown;
    UiEvent<PointerEventData&> onPointerUp;
    UiEvent<PointerEventData&> onPointerClick;
    UiEvent<PointerEventData&> onDrag;

    // Nothing is filtered or changed on the way: the component's enabled state is not tested here.
    void OnPointerDown(PointerEventData& event) override { onPointerDown.Invoke(event); }
    void OnPointerUp(PointerEventData& event) override { onPointerUp.Invoke(event); }
    void OnPointerClick(PointerEventData& event) override { onPointerClick.Invoke(event); }
    void OnDrag(PointerEventData& event) override { onDrag.Invoke(event); }
};

}  // namespace engine
