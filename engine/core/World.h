#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Application;
class SceneLoader;

struct WorldOptions {
    std::uint32_t seed = 0;
    std::string contentDir;  // empty: the built-in content folder
    std::string dataDir;     // empty: the XDG data folder
};

// Everything one running game has: its objects, clocks, tasks, random generator, scenes,
// application services and engine modules. Step() runs one frame:
// input, fixed steps (OnFixedStep, physics, triggers, fixed-step tasks), OnFrame, task
// resumption, OnFrameEnd, end-of-frame destruction, render.
//
// Ownership: the World owns its objects (and through them their components), systems,
// scene loader and application services. A returned SceneObject, Component or system
// pointer or reference stays valid until that object is destroyed (Destroy: at the end of
// the frame; DestroyImmediate, a scene unload or the World's end: at once); systems and
// services live as long as the World. Hold a Ref<T> to outlive an object safely. Lookups
// return null (or an empty vector) when nothing matches.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Step(double frameSeconds);

    // A new active object at the root, or under `parent` when one is given (null: none).
    SceneObject& CreateObject(std::string name = "SceneObject", Transform* parent = nullptr);
    // Deferred to the end of the frame; from now on lookups no longer find the target.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void KeepAcrossLoads(SceneObject& object);

    // First active object with this name (or "a/b/c" path from a root), hierarchy order.
    SceneObject* Find(std::string_view nameOrPath) const;
    // First object with this name, active or not, in hierarchy order (not pending destruction).
    SceneObject* FindIncludingInactive(std::string_view name) const;
    SceneObject* FindTagged(std::string_view tag) const;
    std::vector<SceneObject*> FindAllTagged(std::string_view tag) const;
    template <class T>
    T* FindFirstOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](const SceneObject& o) {
            found = o.FindComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.FindComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Walks every object in hierarchy order until `visit` returns false.
    void ForEachObject(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;
    // The root objects in hierarchy order; the vector changes as objects are created,
    // reparented or destroyed: copy it to walk it while doing any of those.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    TaskScheduler& tasks() { return tasks_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    SceneLoader& scenes() { return *scenes_; }
    Application& application() { return *application_; }
    const WorldOptions& options() const { return options_; }

    // The World's system of type S, made on first use.
    template <class S>
    S& GetSystem() {
        if (S* found = FindSystem<S>()) return *found;
        auto system = std::make_unique<S>(*this);
        S& ref = *system;
        systems_.emplace_back(typeid(S), std::move(system));
        RememberSystemSlot(SystemTypeNumber<S>(), systems_.size() - 1);
        return ref;
    }
    // The system of type S if it has been made, else null; it lives as long as the world.
    // Called every frame from many places: each system type has a number within the program
    // that leads straight to its slot; the type itself is compared only when that fails.
    template <class S>
    S* FindSystem() const {
        const std::size_t number = SystemTypeNumber<S>();
        if (number < systemSlots_.size()) {
            const int slot = systemSlots_[number];
            if (slot >= 0 && static_cast<std::size_t>(slot) < systems_.size())
                return static_cast<S*>(systems_[static_cast<std::size_t>(slot)].second.get());
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (systems_[i].first == typeid(S)) {
                RememberSystemSlot(number, i);
                return static_cast<S*>(systems_[i].second.get());
            }
        }
        return nullptr;
    }

    // Calls OnAppPause / OnAppQuit on every active component.
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // --- used by SceneObject, Component and the scene loader ---
    SceneObject& CreateStaged(std::string name);
    void ActivateStaged(SceneObject& root);
    void ActivateStaged(const std::vector<SceneObject*>& roots);
    void OnParentChanged(SceneObject& object, bool wasRoot);
    void OnComponentAdded(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void SetFrameIdle(Component& component, bool idle);
    void NotifyDeactivated(SceneObject& object);
    // Changes whenever an object is created, reparented or destroyed, or a component is
    // added or destroyed: caches of what lies where in the hierarchy compare it.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChanged() { ++structureVersion_; }
    int activeSceneHandle() const { return activeScene_; }
    void SetActiveSceneHandle(int handle) { activeScene_ = handle; }
    // Destroys at once every root object of the given scene (scene unloading).
    void DestroySceneObjects(int sceneHandle);

private:
    std::vector<Ref<Component>> ActiveComponents() const;
    void ForEachSystem(void (WorldSystem::*hook)());
    void RunFixedSteps();
    void RunFirstFrames();
    void RunPhase(Component::Phase phase);
    template <Component::Phase phase>
    void RunPhaseCalls();
    void FlushDestroyed();
    void MarkDestroyed(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void Register(Component& c, Component::Phase phase);
    void Unregister(Component& c, Component::Phase phase);

    WorldOptions options_;
    Time time_;
    TaskScheduler tasks_;
    Random random_;
    Clock clock_;
    std::unique_ptr<SceneLoader> scenes_;
    std::unique_ptr<Application> application_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    // By system type number: the index in systems_, or -1.
    mutable std::vector<int> systemSlots_;
    static std::size_t NextSystemTypeNumber();
    template <class S>
    static std::size_t SystemTypeNumber() {
        static const std::size_t number = NextSystemTypeNumber();
        return number;
    }
    void RememberSystemSlot(std::size_t number, std::size_t slot) const {
        if (systemSlots_.size() <= number) systemSlots_.resize(number + 1, -1);
        systemSlots_[number] = static_cast<int>(slot);
    }

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // Per phase, the components in the order they joined it; a hole (null) where one left,
    // closed after the phase ran. `idle` spares the call without reading the component.
    struct PhaseEntry {
        Component* component = nullptr;
        bool idle = false;
    };
    std::vector<PhaseEntry> phases_[3];
    std::size_t phaseHoles_[3] = {0, 0, 0};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int activeScene_ = 0;
    std::uint64_t structureVersion_ = 0;
};

}  // namespace engine
