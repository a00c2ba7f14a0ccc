#pragma once

// The window protocol every window follows.
class IWindow {
public:
    virtual ~IWindow() = default;
    // Remembers `callbackWindow` (unless null) as the window to return to, shows the window
    // and refreshes it.
    virtual void Open(IWindow* callbackWindow) = 0;
    virtual void BackClose() = 0;
};
