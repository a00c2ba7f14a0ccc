#pragma once

namespace engine {

class Component;
class SceneObject;

// An engine module that takes part in the frame (physics, navigation, input, ...). Systems
// are created on first use by World::GetSystem and called in creation order.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrameBegin() {}   // before the fixed steps: input
    virtual void OnFixedStep() {}    // after OnFixedStep: physics step and trigger events
    virtual void AfterFrame() {}     // after OnFrame, before task resumption
    virtual void AfterFrameEnd() {}  // after OnFrameEnd
    virtual void OnRender() {}       // after end-of-frame destruction
    // The object stopped being active in the hierarchy or is about to be destroyed.
    virtual void OnObjectDeactivated(SceneObject&) {}
    // A component was added to an object that is active in the hierarchy.
    virtual void OnComponentAdded(Component&) {}
};

}  // namespace engine
