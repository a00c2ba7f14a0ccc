#pragma once

#include "engine/core/Component.h"

// A panel of developer controls: shown exactly while the cheats are active.
class MenuCheatsPanel : public engine::Component {
public:
    void OnInitializeUI();
    void OnRemove() override;

private:
    void OnDebugModeChanged();
    bool subscribed_ = false;
};
