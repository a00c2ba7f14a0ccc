#include "game/wiring/ManagersInitializer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/GameContext.h"
#include "game/core/Managers.h"
#include "game/core/SaveManager.h"
#include "game/family/ChildManager.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/services/GPScript.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"
#include "game/wiring/GameWiring.h"

namespace {

template <class T>
engine::Ref<T> Take(engine::World& world, const char* objectName) {
    engine::SceneObject* object = world.Find(objectName);
    T* manager = object ? object->FindComponent<T>() : nullptr;
    if (!manager) {
        engine::Debug::LogError(std::string("Start-up stopped: the scene has no object \"") + objectName +
                                "\" with its manager");
    }
    return engine::Ref<T>(manager);
}

}  // namespace

void ManagersInitializer::OnCreate() { Init(sceneObject()); }

void ManagersInitializer::Init(engine::SceneObject& managers) {
    engine::World& world = managers.world();
    GameContext::SetWorld(&world);
    Managers::managersObject = engine::Ref<engine::SceneObject>(&managers);
    world.KeepAcrossLoads(managers);

    Managers::windowManager = Take<WindowManager>(world, "WindowManager");
    if (!Managers::windowManager) return;
    GameWiring& wiring = GameWiring::Of(world);
    wiring.ConnectCreatures();
    Managers::windowManager->Init();
    Managers::playerManager = Take<PlayerManager>(world, "PlayerManager");
    if (!Managers::playerManager) return;
    if (WindowGame* hud = Managers::windowManager->game()) hud->Follow(*Managers::playerManager);
    Managers::playerManager->Init();
    Managers::questManager = Take<QuestManager>(world, "QuestManager");
    if (!Managers::questManager) return;
    Managers::questManager->Init();
    Managers::soundManager = Take<SoundManager>(world, "SoundManager");
    if (!Managers::soundManager) return;
    Managers::soundManager->Init();
    Managers::childManager = Take<ChildManager>(world, "ChildManager");
    if (!Managers::childManager) return;
    wiring.ConnectChild();
    Managers::childManager->Init();
    Managers::seasonManager = Take<SeasonManager>(world, "SeasonManager");
    if (!Managers::seasonManager) return;
    wiring.ConnectSeasons();
    Managers::seasonManager->StartTask(Managers::seasonManager->SeasonTimer());
    Managers::itemManager = Take<ItemManager>(world, "ItemManager");
    if (!Managers::itemManager) return;
    Managers::itemManager->Init();

    if (auto* saveManager = world.FindFirstOfType<SaveManager>()) {
        try {
            saveManager->Init();
        } catch (...) {
            // Dropped on purpose: the managers' file then stays unwritten for this run.
        }
    }

    if (GPScript* service = Managers::playerManager->gpScript.get()) service->Authenticate();

    Managers::helpVector2 = engine::Vector2(0);
    Managers::helpVector3 = engine::Vector3(0);
}
