#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"

namespace engine {

class Collider;
class FieldVisitor;
class SceneObject;
class Random;
class Time;
class Transform;
class World;

// Base of everything attached to a game object. Life cycle, in order: OnCreate (when the
// object first becomes active), OnActivate, OnFirstFrame (before the first OnFrame or OnFixedStep),
// OnFixedStep / OnFrame / OnFrameEnd each frame, OnDeactivate, OnRemove. Components that do not
// override an update call cost nothing per frame after their first one.
//
// A component belongs to its object, which its World owns: the references to the object,
// transform, world, time and random generator stay valid as long as the component. The
// Find* forms are the object's (see SceneObject): null or empty when nothing matches. An
// exception thrown from a life-cycle call is logged and the frame goes on (Guarded below).
class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const { return *sceneObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    // The type name under which the component registry creates it; empty if unregistered.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool activeAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }
    // False once the default (empty) OnVolumeStay has run: stays are then no longer sent.
    bool mayHandleVolumeStay() const { return !noVolumeStay_; }

    // The tunable fields, visited for loading, copying and inspecting.
    virtual void Visit(FieldVisitor&) {}

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame();
    virtual void OnFixedStep();
    virtual void OnFrameEnd();
    virtual void OnDeactivate() {}
    virtual void OnRemove() {}
    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeStay(Collider&);
    // Whether OnVolumeStay may act on stays from `other`; false spares the calls. Asked when
    // a pair begins and again only after the world's structure changed (objects, components
    // or parents), so the answer may depend on the hierarchy but not on state that changes
    // in between (a stay handler that acts only for the player's body may say so here).
    virtual bool MayHandleVolumeStayFrom(const Collider& /*other*/) const { return true; }
    virtual void OnVolumeExit(Collider&) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

    // Starts a task owned by this component's object; it runs at once up to its first wait.
    TaskHandle StartTask(Task task);
    //   [in,out] handle  the task to stop; cleared, so stopping it again does nothing
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    template <class T>
    T* FindComponent() const;
    template <class T>
    T* FindInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const;
    template <class T>
    T* FindInParents() const;

    Time& time() const;
    Random& random() const;

protected:
    Component() = default;
    // While idle, OnFrame is not called: for a component that overrides it but has nothing
    // to do each frame for a while (a particle system or a clip player that does not play).
    // The component keeps its place in the frame order.
    void SetFrameIdle(bool idle);

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentRegistry;

    enum class Phase { Frame, Fixed, FrameEnd };

    SceneObject* sceneObject_ = nullptr;
    const std::string* typeName_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool firstFrameDone_ = false;
    bool activateCalled_ = false;  // OnActivate ran and OnDeactivate has not yet
    bool destroyPending_ = false;
    bool noFrame_ = false;
    bool noFixedStep_ = false;
    bool noFrameEnd_ = false;
    bool noVolumeStay_ = false;
    bool frameIdle_ = false;
    bool queuedForFirstFrame_ = false;
    int phaseIndex_[3] = {-1, -1, -1};
};

}  // namespace engine

namespace engine {

// Runs one of a component's calls; an exception it throws is logged with the component's
// object and the call's name, and the frame goes on.
void LogComponentException(const Component& component, const char* call);
template <class F>
void Guarded(const Component& component, const char* call, F&& f) {
    try {
        f();
    } catch (...) {
        LogComponentException(component, call);
    }
}

}  // namespace engine

// Component templates are defined with SceneObject, which they need complete.
#include "engine/core/SceneObject.h"
