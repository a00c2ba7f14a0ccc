#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IWindow.h"

// What every window shares: the remembered window to return to and being shown exactly while
// its object is active.
class WindowBase : public engine::Component, public IWindow {
public:
    bool IsShown() const { return sceneObject().activeFlag(); }
    IWindow* callbackWindow() const;

protected:
    // A null callback keeps the one remembered earlier.
    void Remember(IWindow* callback);
    void Show(bool shown) { sceneObject().Activate(shown); }
    // Opens the remembered window, if any, handing it `as` as its callback.
    void OpenRemembered(IWindow* as) const;

private:
    engine::Ref<engine::Component> callback_;
};
