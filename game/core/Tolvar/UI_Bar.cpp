/*
 * Moves a bar's fill at once or through a task on the host component, and switches its alarm
 * animation. Both slow setters check their images, stop the task held in smootherCor and start a
 * new one, so one task at a time moves the fill. A task adds an equal increment after each wait,
 * settles the bar on the requested value and then calls the end action. Without a host, the
 * setters apply the value and call the end action before returning.
 */
#include "game/core/Tolvar/UI_Bar.h"

#include "engine/animation/MotionClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace Tolvar {

namespace {

void LogMissing(const char* what) {
    engine::Debug::Log(std::string("UI_Bar error: nullPointerException (") + what + ")");
}

}  // namespace

UI_Bar::UI_Bar(engine::SceneObject* root) : MainBarObject(root) {}

void UI_Bar::Visit(engine::FieldVisitor& v) {
    v.Field("MainBarObject", MainBarObject);
    v.Field("mainFillImage", mainFillImage);
    v.Field("animFillImage", animFillImage);
    v.Field("alarmAnimation", alarmAnimation);
    v.Field("alarmValue", alarmValue);
    v.Field("alarmWhenLess", alarmWhenLess);
}

bool UI_Bar::IsEnable() const {
    if (!MainBarObject) {
        LogMissing("MainBarObject");
        return false;
    }
    return MainBarObject->activeFlag();
}

void UI_Bar::SetEnable(bool enable) {
    if (!MainBarObject) {
        LogMissing("MainBarObject");
        return;
    }
    MainBarObject->Activate(enable);
}

float UI_Bar::fill() const { return mainFillImage ? mainFillImage->fillFraction() : 0.0f; }

void UI_Bar::SetValueInstant(float value) {
    if (mainFillImage) mainFillImage->SetFillFraction(value);
}

float UI_Bar::StepLength() const { return host_ ? host_->time().fixedStep() : 0.02f; }

void UI_Bar::StopSmoothing() {
    if (smootherCor.running() && host_) host_->StopTask(smootherCor);
}

void UI_Bar::SetValueSlowly(float value, EndAction endAction, std::any actionArg, float speed) {
    if (!MainBarObject || !mainFillImage) {
        LogMissing("SetValueSlowly");
        return;
    }
    // The task being replaced may be an Underlay, which hides the underlay image only at its own
    // end; stopping it midway would leave that image showing.
    if (smootherCor.running()) {
        if (animFillImage) animFillImage->sceneObject().Activate(false);
        StopSmoothing();
    }
    MainBarObject->Activate(true);
    if (!host_) {
        SetValueInstant(value);
        if (endAction) endAction(actionArg);
        return;
    }
    smootherCor = host_->StartTask(Stepped(value, std::move(endAction), std::move(actionArg), speed));
}

void UI_Bar::SetValueSlowlyBackground(float value, EndAction endAction, std::any actionArg, float speed) {
    if (!MainBarObject || !mainFillImage || !animFillImage) {
        LogMissing("SetValueSlowlyBackground");
        return;
    }
    animFillImage->sceneObject().Activate(true);
    StopSmoothing();
    MainBarObject->Activate(true);
    if (!host_) {
        SetValueInstant(value);
        animFillImage->SetFillFraction(value);
        animFillImage->sceneObject().Activate(false);
        if (endAction) endAction(actionArg);
        return;
    }
    smootherCor = host_->StartTask(Underlay(value, std::move(endAction), std::move(actionArg), speed));
}

engine::Task UI_Bar::Stepped(float value, EndAction endAction, std::any actionArg, float speed) {
    const float dt = StepLength();
    // `speed` is a duration, so this is the change per step: from 0 to 1 with speed 1 and dt 0.25,
    // speed / dt is 4 and inc is 0.25.
    const float inc = (value - fill()) / (speed / dt);
    const int steps = static_cast<int>(speed / dt);
    for (int step = 0; step <= steps; ++step) {
        SetValueInstant(fill() + inc);
        co_await engine::Seconds(dt);
    }
    // The loop runs steps + 1 times and float sums drift, so the bar is finally set to the exact
    // target.
    SetValueInstant(value);
    if (endAction) endAction(actionArg);
}

engine::Task UI_Bar::Underlay(float value, EndAction endAction, std::any actionArg, float speed) {
    const float dt = StepLength();
    const float start = fill();
    const float inc = (value - start) / (speed / dt);
    // Copies keep the task on the same two images even if the bar's fields are reassigned while it
    // waits.
    const engine::Ref<engine::Image> bar = mainFillImage;
    const engine::Ref<engine::Image> under = animFillImage;
    if (value > start) {
        under->SetFillFraction(value);
        // Ends before a step would pass the target, and the assignment after the loop closes the
        // gap: from 0 to 0.5 with inc 0.2, the bar shows 0.2 and 0.4, then 0.5.
        while (under->fillFraction() >= bar->fillFraction() + inc) {
            bar->SetFillFraction(bar->fillFraction() + inc);
            co_await engine::Seconds(dt);
            // An image may have gone during the wait; the task then ends without calling the end
            // action.
            if (!bar || !under) co_return;
        }
        bar->SetFillFraction(under->fillFraction());
    } else {
        bar->SetFillFraction(value);
        under->SetFillFraction(start);
        // With equal values inc is 0 and the loop condition would stay true forever.
        if (inc != 0) {
            while (bar->fillFraction() <= under->fillFraction() + inc) {
                under->SetFillFraction(under->fillFraction() + inc);
                co_await engine::Seconds(dt);
                if (!bar || !under) co_return;
            }
            under->SetFillFraction(bar->fillFraction());
        }
    }
    under->sceneObject().Activate(false);
    if (endAction) endAction(actionArg);
}

void UI_Bar::UpdateAlarmAnimation(float curValue, float resetTimeValue) {
    if (!alarmAnimation) {
        LogMissing("UpdateAlarmAnimation");
        return;
    }
    // Both comparisons are strict: with alarmValue 900 and alarmWhenLess set, 899 raises the alarm
    // and 900 does not.
    const bool alarm = alarmWhenLess ? curValue < alarmValue : curValue > alarmValue;
    if (alarm) {
        if (!alarmAnimation->isPlaying()) alarmAnimation->Play();
        return;
    }
    if (alarmAnimation->isPlaying()) alarmAnimation->Stop();
    alarmAnimation->Sample(resetTimeValue);
}

}  // namespace Tolvar
