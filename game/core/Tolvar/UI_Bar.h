#pragma once

#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"

namespace engine {
class MotionClipPlayer;
class Component;
class FieldVisitor;
class Image;
class SceneObject;
}  // namespace engine

namespace Tolvar {

// A bar of the HUD: a filled image that moves to a new value in steps, an underlay that shows
// the change while it moves, and an alarm animation. Missing parts are logged and the
// operation is skipped. Its tasks run on the host component (the HUD), one at a time.
class UI_Bar {
public:
    using EndAction = std::function<void(std::any)>;

    engine::Ref<engine::SceneObject> MainBarObject;
    engine::Ref<engine::Image> mainFillImage;
    engine::Ref<engine::Image> animFillImage;
    engine::TaskHandle smootherCor;
    engine::Ref<engine::MotionClipPlayer> alarmAnimation;
    float alarmValue = 900;
    bool alarmWhenLess = true;

    UI_Bar() = default;
    // A bar known only by its root object (shown and hidden, nothing to fill).
    UI_Bar(engine::SceneObject* root);  // NOLINT(google-explicit-constructor)

    void Visit(engine::FieldVisitor& v);
    void SetHost(engine::Component& host) { host_ = &host; }

    bool IsEnable() const;
    void SetEnable(bool enable);
    float fill() const;
    void SetValueInstant(float value);
    // Steps of the physics step length over `speed` seconds, then exactly `value`.
    void SetValueSlowly(float value, EndAction endAction, std::any actionArg, float speed);
    // The underlay marks the target (rising) or the old value (falling) while the bar moves.
    void SetValueSlowlyBackground(float value, EndAction endAction, std::any actionArg, float speed);
    void UpdateAlarmAnimation(float curValue, float resetTimeValue);

private:
    engine::Task Stepped(float value, EndAction endAction, std::any actionArg, float speed);
    engine::Task Underlay(float value, EndAction endAction, std::any actionArg, float speed);
    void StopSmoothing();
    float StepLength() const;

    engine::Component* host_ = nullptr;
};

}  // namespace Tolvar
