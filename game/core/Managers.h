#pragma once

#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "game/core/GamePart.h"

class WindowManager;
class PlayerManager;
class QuestManager;
class SoundManager;
class ChildManager;
class SeasonManager;
class ItemManager;

// The registry of one world's scene managers, filled once at start-up by
// ManagersInitializer::Init, and the keeper of the rest of that world's game state (its
// parts: notifications, switches, registrations). Each world has its own; a world that
// never started the game has an empty one. The one engine system the game adds to a world.
class Managers : public engine::WorldSystem {
public:
    explicit Managers(engine::World& world) : world_(world) {}
    static Managers& Of(engine::World& world) { return world.GetSystem<Managers>(); }
    engine::World& world() const { return world_; }

    // The world's part T (a GamePart constructed from the world), made on first use.
    template <class T>
    T& Part() {
        const char* name = typeid(T).name();
        for (auto& [type, part] : parts_) {
            if (type == name) return static_cast<T&>(*part);
        }
        for (auto& [type, part] : parts_) {
            if (std::strcmp(type, name) == 0) return static_cast<T&>(*part);
        }
        auto made = std::make_unique<T>(world_);
        T& ref = *made;
        parts_.emplace_back(name, std::move(made));
        return ref;
    }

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

private:
    engine::World& world_;
    // Destroyed last to first, as made.
    std::vector<std::pair<const char*, std::unique_ptr<GamePart>>> parts_;
};
