/*
 * Keeps the window to return to as a component reference and casts it back to IWindow whenever it
 * is needed.
 */
#include "game/interface/WindowBase.h"

IWindow* WindowBase::callbackWindow() const { return dynamic_cast<IWindow*>(callback_.get()); }

void WindowBase::Remember(IWindow* callback) {
    if (auto* component = dynamic_cast<engine::Component*>(callback)) callback_ = component;
}

void WindowBase::OpenRemembered(IWindow* as) const {
    if (IWindow* window = callbackWindow()) window->Open(as);
}
