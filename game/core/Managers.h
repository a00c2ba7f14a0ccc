#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

class WindowManager;
class PlayerManager;
class QuestManager;
class SoundManager;
class ChildManager;
class SeasonManager;
class ItemManager;

// The registry of one world's scene managers, filled once at start-up by
// ManagersInitializer::Init. Each world has its own; a world that never started the game
// has an empty one.
class Managers : public engine::WorldSystem {
public:
    explicit Managers(engine::World&) {}
    static Managers& Of(engine::World& world) { return world.GetSystem<Managers>(); }

    engine::Ref<WindowManager> windowManager;
    engine::Ref<PlayerManager> playerManager;
    engine::Ref<QuestManager> questManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<ChildManager> childManager;
    engine::Ref<SeasonManager> seasonManager;
    engine::Ref<ItemManager> itemManager;
    engine::Ref<engine::SceneObject> managersObject;

    // Scratch vectors any main-thread code may use while it builds a value; nothing may rely
    // on their contents between two calls.
    engine::Vector2 helpVector2{0};
    engine::Vector3 helpVector3{0};
};
