/*
 * Keeps each object's effective active state in step with its own flag, its parent and its pending
 * destruction, and drives component start-up and shutdown from it. Activation takes two passes:
 * MarkActive flags the subtree and lists it parents first, then CreateAll creates and enables
 * components in that order. Deactivation finishes an object's own components before it moves on to
 * its children.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    // Compared after clamping, so asking for layer 40 on an object already at 31 does not notify
    // the watcher.
    if (clamped == layer_) return;
    layer_ = clamped;
    transform_.NotifyWatcher();
}

void SceneObject::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    world_->NoteStructureChanged();
}

int SceneObject::sceneHandle() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's value counts, so a child follows its root's scene when reparented.
    return t->sceneObject().scene_;
}

void SceneObject::Activate(bool active) {
    if (activeFlag_ == active) return;
    activeFlag_ = active;
    OnHierarchyActiveMaybeChanged();
}

bool SceneObject::ParentActive() const {
    const Transform* p = transform_.parent();
    return !p || p->sceneObject().activeInTree_;
}

void SceneObject::OnHierarchyActiveMaybeChanged() {
    bool shouldBeActive = !staged_ && !destroyPending_ && activeFlag_ && ParentActive();
    // Setting the flag under an inactive parent ends here, as both values are false; the parent's
    // own activation reaches this object later through MarkActive.
    if (shouldBeActive == activeInTree_) return;
    if (shouldBeActive) {
        std::vector<SceneObject*> activated;
        MarkActive(activated);
        CreateAll(activated);
    } else {
        Deactivate();
    }
}

void SceneObject::MarkActive(std::vector<SceneObject*>& activated) {
    if (staged_ || destroyPending_ || !activeFlag_ || !ParentActive() || activeInTree_) return;
    activeInTree_ = true;
    activated.push_back(this);
    for (Transform* child : transform_.children()) child->sceneObject().MarkActive(activated);
}

// The whole subtree reads as active before the first OnCreate runs, so that start-up code
// finds the objects beside and below it.
void SceneObject::CreateAll(const std::vector<SceneObject*>& activated) {
    // Held as Refs because an earlier object's OnCreate may destroy or deactivate a later one,
    // which is then skipped.
    std::vector<Ref<SceneObject>> objects(activated.begin(), activated.end());
    for (auto& ref : objects) {
        if (SceneObject* o = ref.get(); o && o->activeInTree_) o->CreateComponents();
    }
}

void SceneObject::CreateComponents() {
    // Index loop: OnCreate may add components.
    for (std::size_t i = 0; i < components_.size() && activeInTree_; ++i) {
        Component& c = *components_[i];
        if (c.destroyPending_) continue;
        if (!c.created_) {
            // Set before the call, so OnCreate runs once even if it throws or leads back here.
            c.created_ = true;
            Guarded(c, "OnCreate", [&c] { c.OnCreate(); });
        }
        // Checked again because OnCreate may have disabled the component, deactivated the object
        // or already led to activation.
        if (activeInTree_ && c.enabled_ && !c.activateCalled_ && !c.destroyPending_) {
            world_->EnableComponent(c);
        }
    }
}

void SceneObject::Deactivate() {
    // Cleared first: the children then see an inactive parent, and a CreateComponents loop still
    // running on this object stops.
    activeInTree_ = false;
    world_->tasks().StopAllOf(*this);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.activateCalled_) world_->DisableComponent(c);
    }
    world_->NotifyDeactivated(*this);
    // Walks a copy, since the nested calls may change the list of children.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->sceneObject().OnHierarchyActiveMaybeChanged();
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must be set before the world hears of the component, whose accessors dereference this
    // pointer.
    c.sceneObject_ = this;
    components_.push_back(std::move(component));
    world_->NoteStructureChanged();
    world_->OnComponentAdded(c);
    return c;
}

}  // namespace engine
