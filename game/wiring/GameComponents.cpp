/*
 * Fills the component registry and starts a world. Registration has to come before the first scene
 * loads, since content names components by their registered type name. StartGame then checks the
 * build list, loads its first scene and, when a game scene was asked for, leaves behind a one-time
 * handler that waits for the title scene and goes on from there. Both content checks throw before
 * StartGame loads a scene.
 */
#include "game/wiring/GameComponents.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/core/ApplicationQuittingChecker.h"
#include "game/core/FPSChanger.h"
#include "game/core/Managers.h"
#include "game/wiring/ManagersInitializer.h"
#include "game/player/PlayerManager.h"
#include "game/wiring/SaveManager.h"
#include "game/core/SceneSetup.h"
#include "game/creatures/CreatureComponents.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevtoolsComponents.h"
#include "game/family/ChildManager.h"
#include "game/family/FamilyComponents.h"
#include "game/interface/InterfaceComponents.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"
#include "game/interface/WindowStore.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestComponents.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/AdScript.h"
#include "game/services/GPScript.h"
#include "game/services/ServicesComponents.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"
#include "game/world/WorldComponents.h"
#include "game/services/Achievements.h"
#include "game/quests/QuestContext.h"

void RegisterGameComponents(engine::ComponentRegistry& r) {
    RegisterPlayerComponents(r);
    RegisterWorldComponents(r);
    RegisterCreatureComponents(r);
    RegisterFamilyComponents(r);
    RegisterDevtoolsComponents(r);
    RegisterServicesComponents(r);
    RegisterInterfaceComponents(r);
    RegisterQuestComponents(r);
    // Content places this type on the managers object of "Preload", and its creation runs the
    // start-up, so without this entry the managers would not be set up.
    r.Register<ManagersInitializer>("ManagersInitializer");
    r.Register<FPSChanger>("FPSChanger");
    r.Register<SceneSetup>("SceneSetup");
    r.Register<SaveManager>("SaveManager");
    r.Register<WindowManager>("WindowManager");
    r.Register<PlayerManager>("PlayerManager");
    r.Register<QuestManager>("QuestManager");
    r.Register<QuestSpawner>("QuestSpawner");
    r.Register<SoundManager>("SoundManager");
    r.Register<ChildManager>("ChildManager");
    r.Register<SeasonManager>("SeasonManager");
    r.Register<ItemManager>("ItemManager");
    r.Register<GPScript>("GPScript");
    r.Register<AdScript>("AdScript");
    r.Register<CheatManager>("CheatManager");
    r.Register<DebugManager>("DebugManager");
    r.Register<PlayerScript>("PlayerScript");
    r.Register<WindowGame>("WindowGame");
    r.Register<WindowStore>("WindowStore");
    r.Register<WindowSettings>("WindowSettings");
}

void StartGame(engine::World& world, const std::string& gameScene) {
    // The game's state comes first among the world's systems: it is looked up most.
    Managers::Of(world);
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    auto& scenes = world.scenes();
    const auto& buildList = scenes.content().BuildList();
    if (buildList.empty()) throw engine::ContentError(scenes.content().PathOf("build.json") + ": no scenes");
    // An empty name skips the check and means a plain start without the jump from the title. A
    // wrong name is caught here, before loading, and not later in the handler.
    if (!gameScene.empty() && !scenes.content().BuildIndexOf(gameScene)) {
        throw engine::ContentError("scene \"" + gameScene + "\" is not in " + scenes.content().PathOf("build.json"));
    }
    scenes.LoadNow(buildList.front());
    ApplicationQuittingChecker::Of(world).Initialize();
    if (gameScene.empty()) return;
    // The handler has to know its own subscription number, which exists only once
    // SubscribeSceneLoaded returns. The shared int is filled then, and the copy held by the
    // handler sees the value; a plain captured int would stay 0.
    auto subscription = std::make_shared<int>(0);
    *subscription =
        scenes.SubscribeSceneLoaded([&world, gameScene, subscription](const engine::Scene& scene, engine::LoadMode) {
            if (scene.name != "Menu") return;
            // Unsubscribing at the first "Menu" makes the jump happen once, so a later return to
            // the title stays there.
            world.scenes().UnsubscribeSceneLoaded(*subscription);
            // The window manager can be null if start-up did not find its object; the scene is
            // loaded even then.
            if (WindowManager* windows = Managers::Of(world).windowManager.get()) windows->levelLoaded = false;
            world.scenes().LoadInBackground(gameScene);
        });
}
