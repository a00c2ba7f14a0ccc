#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/ui/IClickHandler.h"

// On the menu's level panel: enough quick taps unlock the debug-mode switch, and from then on
// every tap moves the mode on (development, public test, release, development...).
class DevModeSwitcher : public engine::Component, public engine::IClickHandler {
public:
    std::deque<float> clickTimes;

    int DevModeClickCount() const;
    float DevModeClickTime() const;

    void OnClick();
    void OnPointerClick(engine::PointerInfo&) override { OnClick(); }
};
