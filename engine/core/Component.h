#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"

namespace engine {

class Collider;
class FieldVisitor;
class GameObject;
class Random;
class Time;
class Transform;
class World;

// Base of everything attached to a game object. Life cycle, in order: Awake (when the
// object first becomes active), OnEnable, Start (before the first Update or FixedUpdate),
// FixedUpdate / Update / LateUpdate each frame, OnDisable, OnDestroy. Components that do not
// override an update call cost nothing per frame after their first one.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    // The type name under which the component registry creates it; empty if unregistered.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }

    // The tunable fields, visited for loading, copying and inspecting.
    virtual void Visit(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a task owned by this component's object; it runs at once up to its first wait.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    Time& time() const;
    Random& random() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;

    enum class Phase { Update, Fixed, Late };

    GameObject* gameObject_ = nullptr;
    const std::string* typeName_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    bool noLateUpdate_ = false;
    bool queuedForStart_ = false;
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

// Component templates are defined with GameObject, which they need complete.
#include "engine/core/GameObject.h"
