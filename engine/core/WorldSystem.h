#pragma once

namespace engine {

class GameObject;

// An engine module that takes part in the frame (physics, navigation, input, ...). Systems
// are created on first use by World::GetSystem and called in creation order.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameBegin() {}   // before the fixed steps: input
    virtual void OnFixedStep() {}    // after FixedUpdate: physics step and trigger events
    virtual void OnUpdate() {}       // after Update, before task resumption
    virtual void OnLateUpdate() {}   // after LateUpdate
    virtual void OnRender() {}       // after end-of-frame destruction
    // The object stopped being active in the hierarchy or is about to be destroyed.
    virtual void OnObjectDeactivated(GameObject&) {}
};

}  // namespace engine
