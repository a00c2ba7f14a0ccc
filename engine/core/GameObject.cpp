/*
 * Carries a change in an object's active state through its subtree and into the components.
 * Activation marks the whole subtree first and wakes components afterwards. Deactivation works
 * from the top down, stopping an object's tasks and disabling its components before it reaches the
 * children. The cached activeInHierarchy_ flag keeps either path from running twice for the same
 * state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Clamps to 0..31: -3 becomes 0 and 40 becomes 31.
void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

int GameObject::sceneHandle() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    OnHierarchyActiveMaybeChanged();
}

bool GameObject::ParentActive() const {
    const Transform* p = transform_.parent();
    return !p || p->gameObject().activeInHierarchy_;
}

void GameObject::OnHierarchyActiveMaybeChanged() {
    bool shouldBeActive = !staged_ && !destroyPending_ && activeSelf_ && ParentActive();
    if (shouldBeActive == activeInHierarchy_) return;
    if (shouldBeActive) {
        std::vector<GameObject*> activated;
        MarkActive(activated);
        AwakenAll(activated);
    } else {
        Deactivate();
    }
}

void GameObject::MarkActive(std::vector<GameObject*>& activated) {
    if (staged_ || destroyPending_ || !activeSelf_ || !ParentActive() || activeInHierarchy_) return;
    // Set before the children are visited, since their ParentActive test reads it.
    activeInHierarchy_ = true;
    activated.push_back(this);
    for (Transform* child : transform_.children()) child->gameObject().MarkActive(activated);
}

// The whole subtree reads as active before the first Awake runs, so that start-up code
// finds the objects beside and below it.
void GameObject::AwakenAll(const std::vector<GameObject*>& activated) {
    // An earlier Awake may destroy or deactivate a later object, so each reference is checked
    // again just before use.
    std::vector<Ref<GameObject>> objects(activated.begin(), activated.end());
    for (auto& ref : objects) {
        if (GameObject* o = ref.get(); o && o->activeInHierarchy_) o->AwakenComponents();
    }
}

void GameObject::AwakenComponents() {
    // Index loop: Awake may add components.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_) continue;
        if (!c.awoken_) {
            // Set before the call, so Awake is not repeated if it throws or causes this object to
            // be activated again.
            c.awoken_ = true;
            Guarded(c, "Awake", [&c] { c.Awake(); });
        }
        // Awake may have changed any of these, so they are read after it returns.
        if (activeInHierarchy_ && c.enabled_ && !c.enableCalled_ && !c.destroyPending_) {
            world_->EnableComponent(c);
        }
    }
}

void GameObject::Deactivate() {
    // Cleared first, so that the children's ParentActive test fails and callbacks already see the
    // object as inactive.
    activeInHierarchy_ = false;
    world_->tasks().StopAllOf(*this);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enableCalled_) world_->DisableComponent(c);
    }
    world_->NotifyDeactivated(*this);
    // A copy, so callbacks that change the child list do not disturb the loop.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().OnHierarchyActiveMaybeChanged();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the world is told, so the component can already reach its object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->OnComponentAdded(c);
    return c;
}

}  // namespace engine
