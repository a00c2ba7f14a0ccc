/*
 * Advances a running game frame by frame and manages the life of its objects and components. An
 * enabled component joins the phase lists and waits in startQueue_; until RunFirstFrames has
 * called it, the phase loops pass it over. Leaving a phase only makes a hole in its list, which
 * RunPhase closes after its calls. Destroy marks and queues its target, and FlushDestroyed frees
 * it near the end of Step, while DestroyImmediate goes straight to DestroyNow. Lookups walk down
 * from roots_, as objects_ holds ownership only and its order changes with each removal from the
 * middle.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/app/Application.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

// Repeated adding and subtracting of doubles can leave the accumulator a hair under a whole step.
// With this slack, 0.0199999999999 still counts as a step of 0.02 instead of slipping to the next
// frame.
constexpr double kStepTolerance = 1e-9;

}  // namespace

// The members initialise in the order the class declares them, so options_ is filled before its
// seed is read and time_ exists before tasks_ receives it. The application and the scene loader
// are made in the body, when every member of the World they are given has been constructed.
World::World(WorldOptions options) : options_(std::move(options)), tasks_(time_), random_(options_.seed) {
    application_ = std::make_unique<Application>(*this);
    scenes_ = std::make_unique<SceneLoader>(*this);
}

// The counter is shared by all worlds in the program, so a type keeps one number everywhere while
// each world maps it to its own slot. Atomic, as two types may ask for their first number on
// different threads.
std::size_t World::NextSystemTypeNumber() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::~World() {
    // Tear down in hierarchy order with the usual calls, then drop the modules.
    std::vector<SceneObject*> roots = roots_;
    // Walks a copy, because DestroyNow erases each root from roots_.
    for (SceneObject* root : roots) DestroyNow(*root);
    while (!objects_.empty()) DestroyNow(objects_.back()->transform_.root().sceneObject());
    // Systems go after the objects, since DestroyNow still reports every object to them.
    systems_.clear();
}

// Real time takes frameSeconds as given; game time and the fixed steps take it scaled. At a time
// scale of 0 the accumulator gains nothing, yet OnFrame still runs, with a frame time of 0.
void World::Step(double frameSeconds) {
    ++time_.frameCount_;
    time_.realFrameTime_ = static_cast<float>(frameSeconds);
    time_.realFrameSeconds_ = frameSeconds;
    time_.realtime_ += frameSeconds;
    double scaled = frameSeconds * time_.timeScale_;
    time_.frameTime_ = static_cast<float>(scaled);
    time_.time_ += scaled;

    ForEachSystem(&WorldSystem::OnFrameBegin);
    RunFirstFrames();
    // The cap bounds how many fixed steps one long frame can owe; without it, slow steps would
    // lengthen the next frame, which would then owe even more. time_ has already taken the full
    // scaled time, so it can run ahead of fixedTime_.
    time_.fixedAccumulator_ += std::min(scaled, static_cast<double>(Time::kMaximumCatchUp));
    RunFixedSteps();
    // Again, for components enabled during the fixed steps or their tasks: RunPhase would
    // otherwise skip their OnFrame this frame.
    RunFirstFrames();
    RunPhase(Component::Phase::Frame);
    ForEachSystem(&WorldSystem::AfterFrame);
    tasks_.ResumeFrame();
    RunPhase(Component::Phase::FrameEnd);
    ForEachSystem(&WorldSystem::AfterFrameEnd);
    FlushDestroyed();
    scenes_->EndOfFrame();
    ForEachSystem(&WorldSystem::OnRender);
}

// Spends the accumulated time in whole steps and carries the rest over. With a step of 0.02 and
// 0.05 accumulated, two steps run and 0.01 waits for the next frame.
void World::RunFixedSteps() {
    const double step = time_.fixedStep_;
    // A step of zero would never use up the accumulator, and the loop would not end.
    if (step <= 0) return;
    while (time_.fixedAccumulator_ + kStepTolerance >= step) {
        time_.fixedAccumulator_ -= step;
        time_.inFixedStep_ = true;
        time_.fixedTime_ += step;
        ++time_.fixedStepCount_;
        RunFirstFrames();
        RunPhase(Component::Phase::Fixed);
        ForEachSystem(&WorldSystem::OnFixedStep);
        tasks_.ResumeFixedStep();
        time_.inFixedStep_ = false;
    }
    // A step granted by the tolerance leaves a tiny negative rest, which is dropped here.
    if (time_.fixedAccumulator_ < 0) time_.fixedAccumulator_ = 0;
}

// Repeats until the queue stays empty, since OnFirstFrame may enable further components. Swapping
// the queue out first lets those calls append to startQueue_ without disturbing the batch being
// walked.
void World::RunFirstFrames() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks, so that a component disabled while it waited can be
            // queued again when it is next enabled.
            c->queuedForFirstFrame_ = false;
            if (c->firstFrameDone_ || !c->activateCalled_ || c->destroyPending_) continue;
            // Set before the call, so that a component switched off and on inside its own
            // OnFirstFrame is not queued a second time.
            c->firstFrameDone_ = true;
            Guarded(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
        }
    }
}

void World::RunPhase(Component::Phase phase) {
    switch (phase) {
        case Component::Phase::Frame: RunPhaseCalls<Component::Phase::Frame>(); break;
        case Component::Phase::Fixed: RunPhaseCalls<Component::Phase::Fixed>(); break;
        case Component::Phase::FrameEnd: RunPhaseCalls<Component::Phase::FrameEnd>(); break;
    }
    auto p = static_cast<int>(phase);
    if (phaseHoles_[p] == 0) return;
    auto& list = phases_[p];
    // Closes the holes in place, keeping the order and each component's phaseIndex_ in step with
    // its entry. From A, hole, C, the entry of C moves from 2 to 1 and its index becomes 1.
    std::size_t out = 0;
    for (const PhaseEntry& e : list) {
        if (!e.component) continue;
        e.component->phaseIndex_[p] = static_cast<int>(out);
        list[out++] = e;
    }
    list.resize(out);
    phaseHoles_[p] = 0;
}

// By index: a call may add components (they join at the end, from the next run) or remove
// them (their entries become holes).
template <Component::Phase phase>
void World::RunPhaseCalls() {
    auto& list = phases_[static_cast<int>(phase)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, because a component joining during the call may make the vector reallocate.
        const PhaseEntry entry = list[i];
        Component* c = entry.component;
        if (entry.idle || !c || !c->firstFrameDone_) continue;
        if constexpr (phase == Component::Phase::Frame) {
            Guarded(*c, "OnFrame", [c] { c->OnFrame(); });
            // noFrame_ is looked at after the call, and a component that has it set gives up its
            // entry. The entry is compared again because the call may have disabled the component
            // and left a hole here.
            if (c->noFrame_ && list[i].component == c) Unregister(*c, phase);
        } else if constexpr (phase == Component::Phase::Fixed) {
            Guarded(*c, "OnFixedStep", [c] { c->OnFixedStep(); });
            if (c->noFixedStep_ && list[i].component == c) Unregister(*c, phase);
        } else {
            Guarded(*c, "OnFrameEnd", [c] { c->OnFrameEnd(); });
            if (c->noFrameEnd_ && list[i].component == c) Unregister(*c, phase);
        }
    }
}

void World::Register(Component& c, Component::Phase phase) {
    auto p = static_cast<int>(phase);
    if (c.phaseIndex_[p] >= 0) return;
    c.phaseIndex_[p] = static_cast<int>(phases_[p].size());
    phases_[p].push_back({&c, phase == Component::Phase::Frame && c.frameIdle_});
}

// Leaves an empty entry instead of erasing, so the indices of the other components and a loop now
// running over the list stay right.
void World::Unregister(Component& c, Component::Phase phase) {
    auto p = static_cast<int>(phase);
    if (c.phaseIndex_[p] < 0) return;
    phases_[p][static_cast<std::size_t>(c.phaseIndex_[p])] = {};
    c.phaseIndex_[p] = -1;
    ++phaseHoles_[p];
}

void World::SetFrameIdle(Component& c, bool idle) {
    const int index = c.phaseIndex_[static_cast<int>(Component::Phase::Frame)];
    // Without an entry there is nothing to update: Register reads frameIdle_ when the component
    // joins.
    if (index >= 0) phases_[static_cast<int>(Component::Phase::Frame)][static_cast<std::size_t>(index)].idle = idle;
}

// activateCalled_ is set before OnActivate so that a DisableComponent made inside it can clear the
// flag, which is how the check below notices. The phases are joined only after that check.
void World::EnableComponent(Component& c) {
    c.activateCalled_ = true;
    Guarded(c, "OnActivate", [&c] { c.OnActivate(); });
    if (!c.activateCalled_) return;  // OnActivate disabled it again
    if (!c.noFrame_) Register(c, Component::Phase::Frame);
    if (!c.noFixedStep_) Register(c, Component::Phase::Fixed);
    if (!c.noFrameEnd_) Register(c, Component::Phase::FrameEnd);
    if (!c.firstFrameDone_ && !c.queuedForFirstFrame_) {
        c.queuedForFirstFrame_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    c.activateCalled_ = false;
    Unregister(c, Component::Phase::Frame);
    Unregister(c, Component::Phase::Fixed);
    Unregister(c, Component::Phase::FrameEnd);
    Guarded(c, "OnDeactivate", [&c] { c.OnDeactivate(); });
}

// On an inactive object this returns before created_ is set, and the destroy paths call OnRemove
// only where created_ is set.
void World::OnComponentAdded(Component& c) {
    SceneObject& o = c.sceneObject();
    if (!o.activeInTree_) return;
    c.created_ = true;
    Guarded(c, "OnCreate", [&c] { c.OnCreate(); });
    // All of this is asked after OnCreate, which may have disabled or destroyed the component,
    // deactivated its object or already led to its activation.
    if (c.enabled_ && o.activeInTree_ && !c.activateCalled_ && !c.destroyPending_) {
        EnableComponent(c);
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnComponentAdded(c);
}

void World::NotifyDeactivated(SceneObject& object) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnObjectDeactivated(object);
}

// By index: a hook may create another system, which joins the walk at its end.
void World::ForEachSystem(void (WorldSystem::*hook)()) {
    for (std::size_t i = 0; i < systems_.size(); ++i) (systems_[i].second.get()->*hook)();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *object;
    // Invariant: objects_[worldIndex_] is the object itself. DestroyNow relies on it to find the
    // owning slot without a search.
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    o.scene_ = activeScene_;
    ++structureVersion_;
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    } else {
        roots_.push_back(&o);
    }
    // Comes last, when the object is already linked under its parent or among the roots.
    o.OnHierarchyActiveMaybeChanged();
    return o;
}

// A staged object is owned by objects_ but not entered in roots_, so walks of the world do not
// meet it until ActivateStaged.
SceneObject& World::CreateStaged(std::string name) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *object;
    o.staged_ = true;
    ++structureVersion_;
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return o;
}

void World::ActivateStaged(SceneObject& root) { ActivateStaged(std::vector<SceneObject*>{&root}); }

// Works in passes over all roots: first every tree is unstaged and linked, then marked active, and
// only then does CreateAll get the collected list. The group is thus complete before creation
// starts.
void World::ActivateStaged(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> activated;
    for (SceneObject* root : roots) {
        root->VisitHierarchy(true, [](const SceneObject& o) {
            const_cast<SceneObject&>(o).staged_ = false;
            return true;
        });
        if (!root->transform_.parent()) {
            root->scene_ = activeScene_;
            roots_.push_back(root);
        }
    }
    ++structureVersion_;
    for (SceneObject* root : roots) root->MarkActive(activated);
    SceneObject::CreateAll(activated);
}

// Expects the new parent to be in place already; wasRoot tells the state before. A staged object
// is kept out of roots_ here because ActivateStaged adds it, and it would otherwise be listed
// twice.
void World::OnParentChanged(SceneObject& object, bool wasRoot) {
    bool isRoot = object.transform_.parent() == nullptr;
    if (wasRoot && !isRoot) {
        auto it = std::find(roots_.begin(), roots_.end(), &object);
        if (it != roots_.end()) roots_.erase(it);
    } else if (!wasRoot && isRoot && !object.staged_) {
        object.scene_ = activeScene_;
        roots_.push_back(&object);
    }
}

void World::KeepAcrossLoads(SceneObject& object) {
    // Marks the root, as DestroySceneObjects compares only the scene of roots; the whole tree is
    // therefore kept.
    object.transform_.root().sceneObject().scene_ = SceneObject::kKeptAcrossLoads;
}

void World::Destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    MarkDestroyed(object);
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    ++structureVersion_;
    tasks_.StopAllOf(component);
    destroyComponents_.emplace_back(&component);
}

void World::MarkDestroyed(SceneObject& object) {
    ++structureVersion_;  // walks pass over objects pending destruction
    object.VisitHierarchy(true, [this](const SceneObject& o) {
        auto& m = const_cast<SceneObject&>(o);
        m.destroyPending_ = true;
        tasks_.StopAllOf(m);
        return true;
    });
}

void World::DestroyImmediate(SceneObject& object) {
    if (!object.destroyPending_) MarkDestroyed(object);
    DestroyNow(object);
}

// Loops until both queues are empty, because the hooks run here may call Destroy again. A
// component whose object is also pending is skipped, as it goes with that object.
void World::FlushDestroyed() {
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (auto& ref : components) {
            if (Component* c = ref.get(); c && !c->sceneObject_->destroyPending_) {
                DestroyComponentNow(*c);
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        // An object destroyed together with its parent is already gone and reads null.
        for (auto& ref : objects) {
            if (SceneObject* o = ref.get()) DestroyNow(*o);
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    SceneObject& o = c.sceneObject();
    if (c.activateCalled_) DisableComponent(c);
    if (c.created_) Guarded(c, "OnRemove", [&c] { c.OnRemove(); });
    auto& list = o.components_;
    // Searched only now, since the hooks above may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    // Taking ownership first keeps the component alive through the erase and MarkDead; it is freed
    // when the function returns.
    std::unique_ptr<Component> dead = std::move(*it);
    list.erase(it);
    ++structureVersion_;
    dead->MarkDead();
}

// Hooks run while the object is still linked to its parent and owned; unlinking, MarkDead and
// freeing follow. The first check returns if objects_ does not hold the object at its worldIndex_.
void World::DestroyNow(SceneObject& object) {
    if (object.worldIndex_ >= objects_.size() || objects_[object.worldIndex_].get() != &object) {
        return;
    }
    object.destroyPending_ = true;
    ++structureVersion_;
    if (object.activeInTree_) object.Deactivate();
    tasks_.StopAllOf(object);
    // Children first, so that every component sees its parent still in place.
    while (!object.transform_.children_.empty()) {
        // The loop ends because each child's own DestroyNow detaches it from this parent.
        DestroyNow(object.transform_.children_.back()->sceneObject());
    }
    for (auto& c : object.components_) {
        if (c->created_) Guarded(*c, "OnRemove", [&c] { c->OnRemove(); });
    }
    NotifyDeactivated(object);
    ++structureVersion_;
    if (object.transform_.parent_) {
        object.transform_.DetachFromParent();
    } else {
        auto it = std::find(roots_.begin(), roots_.end(), &object);
        if (it != roots_.end()) roots_.erase(it);
    }
    for (auto& c : object.components_) c->MarkDead();
    object.MarkDead();
    std::size_t index = object.worldIndex_;
    std::unique_ptr<SceneObject> dead = std::move(objects_[index]);
    // Fills the gap with the last object rather than shifting the rest: removing index 1 of 5
    // moves the object at 4 to 1 and updates its worldIndex_. When the removed object is itself
    // last, its slot is already null and must not be written through.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::DestroySceneObjects(int sceneHandle) {
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
        if (root->scene_ == sceneHandle) DestroyImmediate(*root);
    }
}

// The visitor must not add or remove roots, as that would invalidate the loop over roots_; gather
// the targets first, as ActiveComponents does.
void World::ForEachObject(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    for (SceneObject* root : roots_) {
        if (!root->VisitHierarchy(includeInactive, visit)) return;
    }
}

SceneObject* World::FindIncludingInactive(std::string_view name) const {
    SceneObject* found = nullptr;
    ForEachObject(true, [&](const SceneObject& o) {
        if (o.name() == name && !o.destroyPending()) found = const_cast<SceneObject*>(&o);
        return found == nullptr;
    });
    return found;
}

// For "a/b/c", each active root named "a" is asked for "b/c" until one yields an active object.
// The activity of the target is checked separately, after the transform search.
SceneObject* World::Find(std::string_view path) const {
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        std::string_view first = path.substr(0, slash);
        for (SceneObject* root : roots_) {
            if (root->name() != first || !root->activeInTree() || root->destroyPending()) continue;
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) {
                if (t->sceneObject().activeInTree()) return &t->sceneObject();
            }
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    ForEachObject(false, [&](const SceneObject& o) {
        if (o.name() == path) found = const_cast<SceneObject*>(&o);
        return found == nullptr;
    });
    return found;
}

SceneObject* World::FindTagged(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachObject(false, [&](const SceneObject& o) {
        if (o.HasTag(tag)) found = const_cast<SceneObject*>(&o);
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllTagged(std::string_view tag) const {
    std::vector<SceneObject*> out;
    ForEachObject(false, [&](const SceneObject& o) {
        if (o.HasTag(tag)) out.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    return out;
}

// Every active, enabled component, gathered before any is called: a call may add, remove or
// deactivate others.
std::vector<Ref<Component>> World::ActiveComponents() const {
    std::vector<Ref<Component>> targets;
    ForEachObject(false, [&](const SceneObject& o) {
        for (auto& c : o.components()) {
            if (c->activeAndEnabled()) targets.emplace_back(c.get());
        }
        return true;
    });
    return targets;
}

void World::BroadcastPause(bool paused) {
    for (auto& t : ActiveComponents()) {
        // An earlier call may have destroyed this component; its Ref then reads null and it is
        // passed over.
        if (Component* c = t.get()) Guarded(*c, "OnAppPause", [&] { c->OnAppPause(paused); });
    }
}

void World::BroadcastQuit() {
    for (auto& t : ActiveComponents()) {
        if (Component* c = t.get()) Guarded(*c, "OnAppQuit", [c] { c->OnAppQuit(); });
    }
}

}  // namespace engine
