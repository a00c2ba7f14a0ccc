#pragma once

// An interface piece that must set itself up (subscribe to events) before its window is ever
// shown; the canvas's CanvasInitializer calls it once.
class IInitializableUI {
public:
    virtual ~IInitializableUI() = default;
    virtual void OnInitializeUI() = 0;
};
