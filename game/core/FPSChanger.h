#pragma once

#include "engine/core/Component.h"

// Sets the target frame rate to 60 when its object starts.
class FPSChanger : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    void OnFirstFrame() override;
};
