#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Shows the touch-only controls (the joystick) once a finger touches the screen and hides
// them again when the mouse or the movement keys are used.
class TouchControls : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> touchOnly;

    void Visit(engine::FieldVisitor& v) override;
    void OnFrame() override;

private:
    void Show(bool shown);
    bool shown_ = false;
};
