#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Sits on the managers object of "Preload" and runs the start-up when the object is created.
class ManagersInitializer : public engine::Component {
public:
    void OnCreate() override;

    // The whole start-up, called once with the managers object of "Preload": fills the
    // Managers registry and initialises each manager in turn.
    static void Init(engine::SceneObject& managers);
};
