#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"

namespace engine {
class Camera;
class UiGroup;
}  // namespace engine

// A developer tool: flies its own camera between two points, looking at a third, with the
// player camera off and the interface hidden.
class LerpCamera : public engine::Component {
public:
    engine::Ref<engine::SceneObject> startPos;
    engine::Ref<engine::SceneObject> endPos;
    engine::Ref<engine::SceneObject> lookAtObj;
    float lerpInterval = 3;
    float framesPerSec = 30;
    float curLerp = 0;
    bool isActive = false;
    bool isForward = true;
    bool isPaused = false;

    void Visit(engine::FieldVisitor& v) override;
    void OnFirstFrame() override;

    // Starts a flight, or stops the running one.
    void Play();

private:
    engine::Task Flight();
    void FlightStep(float increment);
    void Show(bool flying);

    engine::Ref<engine::Camera> flightCamera_;
    engine::Ref<engine::Camera> playerCamera_;
    engine::Ref<engine::UiGroup> interfaceGroup_;
    engine::TaskHandle flight_;
};
