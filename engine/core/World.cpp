#include "engine/core/World.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

constexpr double kStepTolerance = 1e-9;

}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)), tasks_(time_), random_(options_.seed) {
    application_ = std::make_unique<Application>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // Tear down in hierarchy order with the usual calls, then drop the modules.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) DestroyNow(*root);
    while (!objects_.empty()) DestroyNow(objects_.back()->transform_.root().gameObject());
    systems_.clear();
}

void World::Step(double frameSeconds) {
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = static_cast<float>(frameSeconds);
    time_.realtime_ += frameSeconds;
    double scaled = frameSeconds * time_.timeScale_;
    time_.deltaTime_ = static_cast<float>(scaled);
    time_.time_ += scaled;

    ForEachSystem(&WorldSystem::OnFrameBegin);
    RunStarts();
    time_.fixedAccumulator_ += std::min(scaled, static_cast<double>(Time::kMaximumCatchUp));
    RunFixedSteps();
    RunStarts();
    RunPhase(Component::Phase::Update);
    ForEachSystem(&WorldSystem::OnUpdate);
    tasks_.ResumeFrame();
    RunPhase(Component::Phase::Late);
    ForEachSystem(&WorldSystem::OnLateUpdate);
    FlushDestroyed();
    scenes_->EndOfFrame();
    ForEachSystem(&WorldSystem::OnRender);
}

void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime_;
    if (step <= 0) return;
    while (time_.fixedAccumulator_ + kStepTolerance >= step) {
        time_.fixedAccumulator_ -= step;
        time_.inFixedStep_ = true;
        time_.fixedTime_ += step;
        ++time_.fixedStepCount_;
        RunStarts();
        RunPhase(Component::Phase::Fixed);
        ForEachSystem(&WorldSystem::OnFixedStep);
        tasks_.ResumeFixedStep();
        time_.inFixedStep_ = false;
    }
    if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;
}

void World::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->queuedForStart_ = false;
            if (c->started_ || !c->enableCalled_ || c->destroyPending_) continue;
            c->started_ = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    }
}

void World::RunPhase(Component::Phase phase) {
    auto p = static_cast<int>(phase);
    auto& list = phases_[p];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        switch (phase) {
            case Component::Phase::Update:
                Guarded(*c, "Update", [c] { c->Update(); });
                if (c->noUpdate_ && list[i] == c) Unregister(*c, phase);
                break;
            case Component::Phase::Fixed:
                Guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
                if (c->noFixedUpdate_ && list[i] == c) Unregister(*c, phase);
                break;
            case Component::Phase::Late:
                Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
                if (c->noLateUpdate_ && list[i] == c) Unregister(*c, phase);
                break;
        }
    }
    if (phaseHoles_[p] == 0) return;
    std::size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->phaseIndex_[p] = static_cast<int>(out);
        list[out++] = c;
    }
    list.resize(out);
    phaseHoles_[p] = 0;
}

void World::Register(Component& c, Component::Phase phase) {
    auto p = static_cast<int>(phase);
    if (c.phaseIndex_[p] >= 0) return;
    c.phaseIndex_[p] = static_cast<int>(phases_[p].size());
    phases_[p].push_back(&c);
}

void World::Unregister(Component& c, Component::Phase phase) {
    auto p = static_cast<int>(phase);
    if (c.phaseIndex_[p] < 0) return;
    phases_[p][c.phaseIndex_[p]] = nullptr;
    c.phaseIndex_[p] = -1;
    ++phaseHoles_[p];
}

void World::EnableComponent(Component& c) {
    c.enableCalled_ = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.enableCalled_) return;  // OnEnable disabled it again
    if (!c.noUpdate_) Register(c, Component::Phase::Update);
    if (!c.noFixedUpdate_) Register(c, Component::Phase::Fixed);
    if (!c.noLateUpdate_) Register(c, Component::Phase::Late);
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    c.enableCalled_ = false;
    Unregister(c, Component::Phase::Update);
    Unregister(c, Component::Phase::Fixed);
    Unregister(c, Component::Phase::Late);
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::OnComponentAdded(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.activeInHierarchy_) return;
    c.awoken_ = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
    if (c.enabled_ && o.activeInHierarchy_ && !c.enableCalled_ && !c.destroyPending_) {
        EnableComponent(c);
    }
}

void World::NotifyDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnObjectDeactivated(object);
}

// By index: a hook may create another system, which joins the walk at its end.
void World::ForEachSystem(void (WorldSystem::*hook)()) {
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].second.get()->*hook)();
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *object;
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    o.scene_ = activeScene_;
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    } else {
        roots_.push_back(&o);
    }
    o.OnHierarchyActiveMaybeChanged();
    return o;
}

GameObject& World::CreateStaged(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *object;
    o.staged_ = true;
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return o;
}

void World::ActivateStaged(GameObject& root) { ActivateStaged(std::vector<GameObject*>{&root}); }

void World::ActivateStaged(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> activated;
    for (GameObject* root : roots) {
        root->VisitHierarchy(true, [](const GameObject& o) {
            const_cast<GameObject&>(o).staged_ = false;
            return true;
        });
        if (!root->transform_.parent()) {
            root->scene_ = activeScene_;
            roots_.push_back(root);
        }
    }
    for (GameObject* root : roots) root->MarkActive(activated);
    GameObject::AwakenAll(activated);
}

void World::OnParentChanged(GameObject& object, bool wasRoot) {
    bool isRoot = object.transform_.parent() == nullptr;
    if (wasRoot && !isRoot) {
        auto it = std::find(roots_.begin(), roots_.end(), &object);
        if (it != roots_.end()) roots_.erase(it);
    } else if (!wasRoot && isRoot && !object.staged_) {
        object.scene_ = activeScene_;
        roots_.push_back(&object);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    object.transform_.root().gameObject().scene_ = GameObject::kDontDestroyOnLoad;
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    MarkDestroyed(object);
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    tasks_.StopAllOf(component);
    destroyComponents_.emplace_back(&component);
}

void World::MarkDestroyed(GameObject& object) {
    object.VisitHierarchy(true, [this](const GameObject& o) {
        auto& m = const_cast<GameObject&>(o);
        m.destroyPending_ = true;
        tasks_.StopAllOf(m);
        return true;
    });
}

void World::DestroyImmediate(GameObject& object) {
    if (!object.destroyPending_) MarkDestroyed(object);
    DestroyNow(object);
}

void World::FlushDestroyed() {
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            if (Component* c = ref.get(); c && !c->gameObject_->destroyPending_) {
                DestroyComponentNow(*c);
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyObjects_);
        // An object destroyed together with its parent is already gone and reads null.
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) DestroyNow(*o);
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    GameObject& o = c.gameObject();
    if (c.enableCalled_) DisableComponent(c);
    if (c.awoken_) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    auto& list = o.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> dead = std::move(*it);
    list.erase(it);
    dead->MarkDead();
}

void World::DestroyNow(GameObject& object) {
    if (object.worldIndex_ >= objects_.size() || objects_[object.worldIndex_].get() != &object) {
        return;
    }
    object.destroyPending_ = true;
    if (object.activeInHierarchy_) object.Deactivate();
    tasks_.StopAllOf(object);
    // Children first, so that every component sees its parent still in place.
    while (!object.transform_.children_.empty()) {
        DestroyNow(object.transform_.children_.back()->gameObject());
    }
    for (auto& c : object.components_) {
        if (c->awoken_) Guarded(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    }
    NotifyDeactivated(object);
    if (object.transform_.parent_) {
        object.transform_.DetachFromParent();
    } else {
        auto it = std::find(roots_.begin(), roots_.end(), &object);
        if (it != roots_.end()) roots_.erase(it);
    }
    for (auto& c : object.components_) c->MarkDead();
    object.MarkDead();
    std::size_t index = object.worldIndex_;
    std::unique_ptr<GameObject> dead = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::DestroySceneObjects(int sceneHandle) {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) {
        if (root->scene_ == sceneHandle) DestroyImmediate(*root);
    }
}

void World::ForEachObject(bool includeInactive,
                          const std::function<bool(const GameObject&)>& visit) const {
    for (GameObject* root : roots_) {
        if (!root->VisitHierarchy(includeInactive, visit)) return;
    }
}

GameObject* World::Find(std::string_view path) const {
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != first || !root->activeInHierarchy() || root->destroyPending()) continue;
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) {
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject(false, [&](const GameObject& o) {
        if (o.name() == path) found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(false, [&](const GameObject& o) {
        if (o.CompareTag(tag)) found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(false, [&](const GameObject& o) {
        if (o.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    return out;
}

// Every active, enabled component, gathered before any is called: a call may add, remove or
// deactivate others.
std::vector<Ref<Component>> World::ActiveComponents() const {
    std::vector<Ref<Component>> targets;
    ForEachObject(false, [&](const GameObject& o) {
        for (auto& c : o.components()) {
            if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
        }
        return true;
    });
    return targets;
}

void World::BroadcastPause(bool paused) {
    for (auto& t : ActiveComponents()) {
        if (Component* c = t.get()) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void World::BroadcastQuit() {
    for (auto& t : ActiveComponents()) {
        if (Component* c = t.get()) Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

}  // namespace engine
