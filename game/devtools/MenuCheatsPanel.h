#pragma once

#include "engine/core/Component.h"
#include "game/core/IInitializableUI.h"
#include "game/core/Connection.h"

// A panel of developer controls: shown exactly while the cheats are active.
class MenuCheatsPanel : public engine::Component, public IInitializableUI {
public:
    void OnInitializeUI() override;
    void OnRemove() override;

private:
    void OnDebugModeChanged();
    bool subscribed_ = false;
    Connection debugMode_;
};
