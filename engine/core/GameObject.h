/*
 * Defines the object that owns a transform and components, with typed searches over them. The
 * lookups test types with dynamic_cast and pass over components awaiting destruction. Searches
 * downwards share one depth-first walk, while the search upwards climbs the transforms.
 * Component's own lookup templates stand at the end because they need this class complete, and
 * they forward to the owner's searches.
 */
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
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // The object's own setting; it can be true while an inactive ancestor keeps activeInHierarchy
    // false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyPending() const { return destroyPending_; }
    // The scene the object belongs to (its root's); kDontDestroyOnLoad for survivors.
    int sceneHandle() const;
    static constexpr int kDontDestroyOnLoad = -1;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties the pointer, and keeps the concrete type, which the other
        // overload returns only as Component.
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    // Takes ownership. The pointer must not be null, as it is dereferenced at once.
    Component& AddComponent(std::unique_ptr<Component> component);

    // Includes components awaiting destruction, which the typed lookups leave out.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // T may also be a base class or an interface; the first match in list order wins.
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        }
        return out;
    }
    // Depth first in hierarchy order, this object first; inactive objects only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            // A hit returns false and ends the walk, so a later object cannot overwrite the match
            // with null.
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            // Always goes on, since all matches are wanted.
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            // The climb starts at this object. An inactive one is passed over, but its ancestors
            // are still tried, so a search from an inactive child can find a component on its
            // active parent.
            if (!t->gameObject().activeInHierarchy()) continue;
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    // Calls `visit` on this object and its descendants, depth first, until it returns false.
    // Returns false when the walk was cut short.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const {
        // Leaves out the whole subtree yet returns true, so the walk goes on with the siblings: an
        // inactive first child does not hide the second.
        if (destroyPending_ || (!includeInactive && !activeInHierarchy_)) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : transform_.children()) {
            // A false from any depth is passed straight up. The callable is handed on as the same
            // object, so its state is shared by the whole walk.
            if (!child->gameObject().VisitHierarchy(includeInactive, visit)) return false;
        }
        return true;
    }

private:
    friend class Transform;
    friend class World;
    friend class TaskScheduler;
    friend class Component;

    // Compares the cached flag with what it should be and activates or deactivates on a
    // difference. It has to run after a change to anything that decides the state, as SetActive
    // does.
    void OnHierarchyActiveMaybeChanged();
    void MarkActive(std::vector<GameObject*>& activated);
    static void AwakenAll(const std::vector<GameObject*>& activated);
    void AwakenComponents();
    void Deactivate();
    bool ParentActive() const;

    World* world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ is true, so the first activation counts as a change and
    // wakes the components.
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool staged_ = false;  // built by a loader; comes alive when the loader activates it
    int scene_ = 0;        // meaningful on roots
    std::size_t worldIndex_ = 0;
    std::uint32_t firstTask_ = 0xffffffffu;
    // Held by pointer, so a Component reference stays valid when the vector grows, as when Awake
    // adds a component.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
    // AddComponent sets gameObject_ after construction, so these lookups cannot be used in a
    // component's constructor.
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
