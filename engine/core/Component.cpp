/*
 * Connects a component to its object and world. Accessors go through the object pointer, and state
 * changes are first recorded in flags on the component; the world is told only when the change
 * matters to it now. Tasks run in the world's scheduler with this component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Component::~Component() = default;

void LogComponentException(const Component& component, const char* call) {
    std::string where = component.typeName().empty() ? std::string("component") : component.typeName();
    where += std::string(".") + call + " of '" + component.sceneObject().name() + "'";
    try {
        // Rethrows the exception being handled to learn its type, so this function must be called
        // from inside a catch block, as Guarded does; without an active exception the program
        // would terminate.
        throw;
    } catch (const std::exception& e) {
        Debug::Error("Exception in " + where + ": " + e.what());
    } catch (...) {
        Debug::Error("Exception in " + where);
    }
}

const std::string& Component::name() const { return sceneObject_->name(); }
Time& Component::time() const { return world().time(); }
Random& Component::random() const { return world().random(); }

const std::string& Component::typeName() const {
    static const std::string unregistered;
    if (typeName_) return *typeName_;
    const std::string* name = ComponentRegistry::Global().NameOf(*this);
    return name ? *name : unregistered;
}

// The default update calls mark the component as not needing them; the world then drops it
// from that phase's list.
void Component::OnFrame() { noFrame_ = true; }
void Component::OnFixedStep() { noFixedStep_ = true; }
void Component::OnFrameEnd() { noFrameEnd_ = true; }
// Likewise the physics stops sending stays to a component that does not handle them.
void Component::OnVolumeStay(Collider&) { noVolumeStay_ = true; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before OnCreate, in an inactive tree or with destruction pending, only the flag changes;
    // CreateComponents reads it when the object becomes active.
    if (!created_ || !sceneObject_->activeInTree() || destroyPending_) return;
    if (enabled) {
        world().EnableComponent(*this);
    } else if (activateCalled_) {
        // Reached only if OnActivate ran, so a component that never activated is not deactivated.
        world().DisableComponent(*this);
    }
}

void Component::SetFrameIdle(bool idle) {
    if (frameIdle_ == idle) return;
    frameIdle_ = idle;
    // A negative index means the component has no place in the frame list, so keeping the flag is
    // enough.
    if (phaseIndex_[static_cast<int>(Phase::Frame)] >= 0) world().SetFrameIdle(*this, idle);
}

TaskHandle Component::StartTask(Task task) { return world().tasks().Launch(std::move(task), *this); }

void Component::StopTask(TaskHandle& handle) {
    handle.Stop();
    handle = {};
}

void Component::StopAllTasks() { world().tasks().StopAllOf(*this); }

}  // namespace engine
