#pragma once

namespace engine {
class World;
}

// The world the game runs in, for the few static entry points that must search it
// (Manager<T>::Instance). Set by the application when it creates the world and by
// ManagersInitializer::Init; tests set it for their own worlds.
class GameContext {
public:
    static engine::World* world() { return world_; }
    static void SetWorld(engine::World* world) { world_ = world; }

private:
    static inline engine::World* world_ = nullptr;
};
