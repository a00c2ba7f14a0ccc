#pragma once

#include "engine/core/Component.h"

// On the interface canvas: when created, calls OnInitializeUI once on every IInitializableUI
// below it, inactive ones included, in hierarchy order.
class CanvasInitializer : public engine::Component {
public:
    void OnCreate() override;
};
