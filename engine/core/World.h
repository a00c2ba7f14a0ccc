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
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Application;
class SceneManager;

struct WorldOptions {
    std::uint32_t seed = 0;
    std::string contentDir;  // empty: the built-in content folder
    std::string dataDir;     // empty: the XDG data folder
};

// Everything one running game has: its objects, clocks, tasks, random generator, scenes,
// application services and engine modules. Step() runs one frame:
// input, fixed steps (FixedUpdate, physics, triggers, fixed-step tasks), Update, task
// resumption, LateUpdate, end-of-frame destruction, render.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Step(double frameSeconds);

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Deferred to the end of the frame; from now on lookups no longer find the target.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    // First active object with this name (or "a/b/c" path from a root), hierarchy order.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Walks every object in hierarchy order until `visit` returns false.
    void ForEachObject(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    TaskScheduler& tasks() { return tasks_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    Application& application() { return *application_; }
    const WorldOptions& options() const { return options_; }

    template <class S>
    S& GetSystem() {
        for (auto& [type, system] : systems_) {
            if (type == typeid(S)) return static_cast<S&>(*system);
        }
        auto system = std::make_unique<S>(*this);
        S& ref = *system;
        systems_.emplace_back(typeid(S), std::move(system));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        for (auto& [type, system] : systems_) {
            if (type == typeid(S)) return static_cast<S*>(system.get());
        }
        return nullptr;
    }

    // Calls OnApplicationPause / OnApplicationQuit on every active component.
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // --- used by GameObject, Component and the scene loader ---
    GameObject& CreateStaged(std::string name);
    void ActivateStaged(GameObject& root);
    void ActivateStaged(const std::vector<GameObject*>& roots);
    void OnParentChanged(GameObject& object, bool wasRoot);
    void OnComponentAdded(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void NotifyDeactivated(GameObject& object);
    int activeSceneHandle() const { return activeScene_; }
    void SetActiveSceneHandle(int handle) { activeScene_ = handle; }
    // Destroys at once every root object of the given scene (scene unloading).
    void DestroySceneObjects(int sceneHandle);

private:
    std::vector<Ref<Component>> ActiveComponents() const;
    void ForEachSystem(void (WorldSystem::*hook)());
    void RunFixedSteps();
    void RunStarts();
    void RunPhase(Component::Phase phase);
    void FlushDestroyed();
    void MarkDestroyed(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Register(Component& c, Component::Phase phase);
    void Unregister(Component& c, Component::Phase phase);

    WorldOptions options_;
    Time time_;
    TaskScheduler tasks_;
    Random random_;
    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Application> application_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> phases_[3];
    std::size_t phaseHoles_[3] = {0, 0, 0};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int activeScene_ = 0;
};

}  // namespace engine
