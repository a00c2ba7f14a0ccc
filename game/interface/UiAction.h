#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IUiActionTarget;

namespace engine {
class Input;
}

// Binds a control of the layout to a window operation by name: a button's click, a slider's
// change (the slider's value) or, with `held`, a press (1) and release (0). `key` names the
// input button that works the control from the keyboard while it is usable and not covered
// by another window (where a click would reach it); each key press works one control only.
// Without `click` only the key works the action: a second key for a control whose click
// already runs it.
class UiAction : public engine::Component {
public:
    engine::Ref<engine::Component> target;
    std::string action;
    float value = 0;
    bool held = false;
    std::string key;
    bool click = true;

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;

    // Runs the action as the control would; false when the target lacks it.
    bool Run(float withValue);
    bool Usable() const;
    // A press or click on the control's own button runs the action.
    bool RunsOnClick() const;

private:
    IUiActionTarget* Target() const;
    // The world's input, which lives as long as the world.
    const engine::Input* input_ = nullptr;
    bool keyDown_ = false;
};
