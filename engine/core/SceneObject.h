#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

// A scene object: name, tag, layer, active flag, transform and components.
//
// Ownership: the object owns its transform and its components; its World owns the object.
// A returned component pointer or reference stays valid until that component (or the
// object) is destroyed; the references to the world and the transform as long as the
// object. The Find* lookups skip components pending destruction and return null (or an
// empty vector) when nothing matches.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    // A rename counts as a change of the world's structure: paths may now lead elsewhere.
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool HasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // With the flag on, an object still reads as inactive in the tree while its parent is
    // inactive.
    bool activeFlag() const { return activeFlag_; }
    bool activeInTree() const { return activeInTree_; }
    void Activate(bool active);
    bool destroyPending() const { return destroyPending_; }
    // The scene the object belongs to (its root's); kKeptAcrossLoads for survivors.
    int sceneHandle() const;
    static constexpr int kKeptAcrossLoads = -1;

    // Adds a component made from `args` (the object takes it) and returns it.
    template <class T, class... Args>
    T& Attach(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& Attach(std::unique_ptr<Component> component);

    // Every component in the order added, those pending destruction included; the vector
    // grows as components are added: copy the pointers to walk it while adding.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component of type T (or derived from it) on this object.
    template <class T>
    T* FindComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        }
        return out;
    }
    // Depth first in hierarchy order, this object first; inactive objects only if asked.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            found = o.FindComponent<T>();
            // Returning false on the first hit ends the whole walk, not just this branch.
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.FindComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // The first T on this object or an ancestor, nearest first, skipping inactive objects.
    template <class T>
    T* FindInParents() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            // An inactive object is passed over without ending the climb, so a search from an
            // inactive child can still find a component on its active parent.
            if (!t->sceneObject().activeInTree()) continue;
            if (T* c = t->sceneObject().FindComponent<T>()) return c;
        }
        return nullptr;
    }

    // Calls `visit` on this object and its descendants, depth first, until it returns false.
    // Returns false when the walk was cut short.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const {
        // Returning true skips this object with its whole subtree, while the walk goes on with its
        // siblings.
        if (destroyPending_ || (!includeInactive && !activeInTree_)) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : transform_.children()) {
            if (!child->sceneObject().VisitHierarchy(includeInactive, visit)) return false;
        }
        return true;
    }

private:
    friend class Transform;
    friend class World;
    friend class TaskScheduler;
    friend class Component;

    void OnHierarchyActiveMaybeChanged();
    void MarkActive(std::vector<SceneObject*>& activated);
    static void CreateAll(const std::vector<SceneObject*>& activated);
    void CreateComponents();
    void Deactivate();
    bool ParentActive() const;

    World* world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeFlag_ = true;
    // Cached, so that children and searches needn't climb to the root to learn it.
    bool activeInTree_ = false;
    bool destroyPending_ = false;
    bool staged_ = false;  // built by a loader; comes alive when the loader activates it
    int scene_ = 0;        // meaningful on roots
    std::size_t worldIndex_ = 0;
    // Head of the list of this object's tasks, linked by slot index; the initial value equals
    // kNoTask, which means an empty list.
    std::uint32_t firstTask_ = 0xffffffffu;
    // Declared last, so the components are destroyed first, while the transform and name still
    // exist.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {

// sceneObject_ is set by AddComponent after construction, so a component's constructor can't use
// these forwarders.
inline Transform& Component::transform() const { return sceneObject_->transform(); }
inline World& Component::world() const { return sceneObject_->world(); }
inline bool Component::activeAndEnabled() const { return enabled_ && sceneObject_->activeInTree() && !destroyPending_; }

template <class T>
T* Component::FindComponent() const {
    return sceneObject_->FindComponent<T>();
}
template <class T>
T* Component::FindInChildren(bool includeInactive) const {
    return sceneObject_->FindInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::FindAllInChildren(bool includeInactive) const {
    return sceneObject_->FindAllInChildren<T>(includeInactive);
}
template <class T>
T* Component::FindInParents() const {
    return sceneObject_->FindInParents<T>();
}

}  // namespace engine
