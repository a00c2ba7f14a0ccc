#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class WindowManager;
class PlayerManager;
class QuestManager;
class SoundManager;
class ChildManager;
class SeasonManager;
class ItemManager;

// The registry of the scene managers, filled once at start-up by ManagersInitializer::Init.
class Managers {
public:
    static inline engine::Ref<WindowManager> windowManager;
    static inline engine::Ref<PlayerManager> playerManager;
    static inline engine::Ref<QuestManager> questManager;
    static inline engine::Ref<SoundManager> soundManager;
    static inline engine::Ref<ChildManager> childManager;
    static inline engine::Ref<SeasonManager> seasonManager;
    static inline engine::Ref<ItemManager> itemManager;
    static inline engine::Ref<engine::SceneObject> managersObject;

    // Scratch vectors any main-thread code may use while it builds a value; nothing may rely
    // on their contents between two calls.
    static inline engine::Vector2 helpVector2{0};
    static inline engine::Vector3 helpVector3{0};
};
