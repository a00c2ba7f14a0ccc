/*
 * Brings up the scene's managers in a fixed order and publishes each one in a static Ref. Each
 * step looks up a named object, takes its manager component and starts it before the next lookup,
 * so a later manager's set-up can use the earlier ones. The first missing manager ends the
 * start-up: later Refs stay untouched, and the SaveManager and Authenticate steps do not run.
 */
#include "game/core/Managers.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/GameContext.h"
#include "game/player/PlayerManager.h"
#include "game/core/SaveManager.h"
#include "game/family/ChildManager.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"
#include "game/quests/QuestManager.h"
#include "game/services/GPScript.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"

template <class T>
engine::Ref<T> Managers::Take(engine::World& world, const char* objectName) {
    // A missing object and an object without the component both end as a null Ref, with one log
    // line naming the object.
    engine::SceneObject* object = world.Find(objectName);
    T* manager = object ? object->FindComponent<T>() : nullptr;
    if (!manager) {
        engine::Debug::LogError(std::string("Start-up stopped: the scene has no object \"") + objectName +
                                "\" with its manager");
    }
    return engine::Ref<T>(manager);
}

void Managers::Init(engine::SceneObject& managers) {
    engine::World& world = managers.world();
    // Set before any manager runs, since the static Instance lookups search this world.
    GameContext::SetWorld(&world);
    managersObject = engine::Ref<engine::SceneObject>(&managers);
    world.KeepAcrossLoads(managers);

    windowManager = Take<WindowManager>(world, "WindowManager");
    if (!windowManager) return;
    windowManager->Init();
    playerManager = Take<PlayerManager>(world, "PlayerManager");
    if (!playerManager) return;
    playerManager->Init();
    questManager = Take<QuestManager>(world, "QuestManager");
    if (!questManager) return;
    questManager->Init();
    soundManager = Take<SoundManager>(world, "SoundManager");
    if (!soundManager) return;
    soundManager->Init();
    childManager = Take<ChildManager>(world, "ChildManager");
    if (!childManager) return;
    childManager->Init();
    seasonManager = Take<SeasonManager>(world, "SeasonManager");
    if (!seasonManager) return;
    // No Init call here, unlike the other managers: SeasonTimer is started as a task instead.
    seasonManager->StartTask(seasonManager->SeasonTimer());
    itemManager = Take<ItemManager>(world, "ItemManager");
    if (!itemManager) return;
    itemManager->Init();

    // Looked up by type, not by object name, and its absence does not stop the start-up.
    if (auto* saveManager = world.FindFirstOfType<SaveManager>()) {
        try {
            saveManager->Init();
        } catch (...) {
            // Dropped on purpose: the managers' file then stays unwritten for this run.
        }
    }

    if (GPScript* service = playerManager->gpScript.get()) service->Authenticate();

    helpVector2 = engine::Vector2(0);
    helpVector3 = engine::Vector3(0);
}
