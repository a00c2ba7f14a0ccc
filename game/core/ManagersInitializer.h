#pragma once

#include "engine/core/Component.h"

// Sits on the managers object of "Preload" and runs the start-up when the object is created.
class ManagersInitializer : public engine::Component {
public:
    void OnCreate() override;
};
