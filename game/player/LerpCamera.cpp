/*
 * Plays a camera flight as a repeating task. OnFirstFrame gathers the cameras and the interface
 * group, Play switches the view and starts or stops the task, and FlightStep moves this object
 * along the line according to curLerp. Because stopping does not reset curLerp, the next flight
 * goes on from there.
 */
#include "game/player/LerpCamera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/UiGroup.h"
#include "game/core/Managers.h"
#include "game/world/IGameScreen.h"

namespace {

constexpr float kDefaultFramesPerSec = 30;

}  // namespace

void LerpCamera::Visit(engine::FieldVisitor& v) {
    v.Field("startPos", startPos);
    v.Field("endPos", endPos);
    v.Field("lookAtObj", lookAtObj);
    v.Field("lerpInterval", lerpInterval);
    v.Field("framesPerSec", framesPerSec);
    v.Field("curLerp", curLerp);
    v.Field("isForward", isForward);
    v.Field("isPaused", isPaused);
}

void LerpCamera::OnFirstFrame() {
    flightCamera_ = FindComponent<engine::Camera>();
    if (engine::SceneObject* main = world().Find("Main Camera")) playerCamera_ = main->FindComponent<engine::Camera>();
    const IGameScreen* screen = IGameScreen::Of(world());
    if (engine::SceneObject* canvas = screen ? screen->Canvas() : nullptr)
        interfaceGroup_ = canvas->FindComponent<engine::UiGroup>();
}

void LerpCamera::Play() {
    if (isActive) {
        StopTask(flight_);
        Show(false);
        isActive = false;
        return;
    }
    Show(true);
    isActive = true;
    flight_ = StartTask(Flight());
}

// Any of the three references may be empty, in which case that part is left unchanged.
void LerpCamera::Show(bool flying) {
    if (interfaceGroup_) interfaceGroup_->alpha = flying ? 0.0f : 1.0f;
    if (flightCamera_) flightCamera_->SetEnabled(flying);
    if (playerCamera_) playerCamera_->SetEnabled(!flying);
}

engine::Task LerpCamera::Flight() {
    // Non-positive rates would divide by zero or never wait.
    const float rate = framesPerSec > 0 ? framesPerSec : kDefaultFramesPerSec;
    const float stepTime = 1 / rate;
    // At 30 frames per second and an interval of 3 seconds a step adds 1/90, so the full way takes
    // 90 steps. Both rates are read once, so changes apply from the next Play.
    const float increment = lerpInterval > 0 ? stepTime / lerpInterval : 1.0f;
    for (;;) {
        // A pause skips the movement but keeps the task waiting, so clearing isPaused resumes the
        // flight.
        if (!isPaused) FlightStep(increment);
        co_await engine::Seconds(stepTime);
    }
}

void LerpCamera::FlightStep(float increment) {
    if (!startPos || !endPos) return;
    const engine::Vector3 from = startPos->transform().position();
    const engine::Vector3 to = endPos->transform().position();
    const engine::Vector3 here = transform().position();
    if (isForward && here != to)
        curLerp += increment;
    else if (!isForward && here != from)
        curLerp -= increment;
    // Keeps the camera between the two points when a step overshoots: 0.995 plus 1/90 becomes 1.
    curLerp = engine::Scalar::ClampUnit(curLerp);
    transform().SetPosition(from + (to - from) * curLerp);
    if (lookAtObj) transform().LookAt(lookAtObj->transform().position());
}
