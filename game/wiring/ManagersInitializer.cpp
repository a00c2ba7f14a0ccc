/*
 * Brings the managers up in a fixed order: windows, player, quests, sound, child, seasons, items,
 * and then the saved data and the sign-in. Each manager is found by object name, put in the
 * Managers registry, wired where it has connections, and only then started, so that later steps
 * can rely on the earlier ones. The first manager that is missing ends the start-up: those after
 * it stay unset and no save is loaded.
 */
#include "game/wiring/ManagersInitializer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/wiring/SaveManager.h"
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

// Gives an empty Ref, with an error in the log, both when no object has the name and when the
// object lacks a T; the caller must test it before going on.
template <class T>
engine::Ref<T> Take(engine::World& world, const char* objectName) {
    engine::SceneObject* object = world.Find(objectName);
    T* manager = object ? object->FindComponent<T>() : nullptr;
    if (!manager) {
        engine::Debug::Error(std::string("Start-up stopped: the scene has no object \"") + objectName +
                             "\" with its manager");
    }
    return engine::Ref<T>(manager);
}

}  // namespace

void ManagersInitializer::OnCreate() { Init(sceneObject()); }

void ManagersInitializer::Init(engine::SceneObject& managers) {
    engine::World& world = managers.world();
    Managers::Of(world).managersObject = engine::Ref<engine::SceneObject>(&managers);
    world.KeepAcrossLoads(managers);

    Managers::Of(world).windowManager = Take<WindowManager>(world, "WindowManager");
    if (!Managers::Of(world).windowManager) return;
    GameWiring& wiring = GameWiring::Of(world);
    // Connected before Init, so news raised while the managers start already reaches a handler.
    wiring.ConnectCreatures();
    Managers::Of(world).windowManager->Init();
    Managers::Of(world).playerManager = Take<PlayerManager>(world, "PlayerManager");
    if (!Managers::Of(world).playerManager) return;
    if (WindowGame* hud = Managers::Of(world).windowManager->game()) hud->Follow(*Managers::Of(world).playerManager);
    Managers::Of(world).playerManager->Init();
    Managers::Of(world).questManager = Take<QuestManager>(world, "QuestManager");
    if (!Managers::Of(world).questManager) return;
    // Must follow the player step, because the wiring copies the playerManager Ref at this moment,
    // and must precede Init, so quests can already ask whether an achievement is open.
    wiring.ConnectAchievements();
    Managers::Of(world).questManager->Init();
    Managers::Of(world).soundManager = Take<SoundManager>(world, "SoundManager");
    if (!Managers::Of(world).soundManager) return;
    Managers::Of(world).soundManager->Init();
    Managers::Of(world).childManager = Take<ChildManager>(world, "ChildManager");
    if (!Managers::Of(world).childManager) return;
    wiring.ConnectChild();
    Managers::Of(world).childManager->Init();
    Managers::Of(world).seasonManager = Take<SeasonManager>(world, "SeasonManager");
    if (!Managers::Of(world).seasonManager) return;
    wiring.ConnectSeasons();
    Managers::Of(world).seasonManager->StartTask(Managers::Of(world).seasonManager->SeasonTimer());
    Managers::Of(world).itemManager = Take<ItemManager>(world, "ItemManager");
    if (!Managers::Of(world).itemManager) return;
    Managers::Of(world).itemManager->Init();

    // Comes after the item, child and season managers are registered, because loading hands each
    // its part of the record and skips one that is unset.
    if (auto* saveManager = world.FindFirstOfType<SaveManager>()) {
        try {
            // Init sets dataLoadComplete as its last step, so after a throw it is still false and
            // the pause and quit saves are skipped.
            saveManager->Init();
        } catch (...) {
            // Dropped on purpose: the managers' file then stays unwritten for this run.
        }
    }

    if (GPScript* service = GPScript::Of(Managers::Of(world).playerManager.get())) service->Authenticate();

    Managers::Of(world).helpVector2 = engine::Vector2(0);
    Managers::Of(world).helpVector3 = engine::Vector3(0);
}
