#include "game/interface/WindowManager.h"

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/interface/IWindow.h"

void WindowManager::Visit(engine::FieldVisitor& v) {
    v.Field("canvas", canvas);
    v.Field("windowMenuObject", windowMenuObject);
    v.Field("windowGameObject", windowGameObject);
    v.Field("windowStoreObject", windowStoreObject);
    v.Field("windowLoadingObject", windowLoadingObject);
    v.Field("windowQuestObject", windowQuestObject);
    v.Field("windowSettingsObject", windowSettingsObject);
    v.Field("windowMenu", windowMenu);
    v.Field("windowGame", windowGame);
    v.Field("windowStore", windowStore);
    v.Field("windowLoading", windowLoading);
    v.Field("windowQuest", windowQuest);
    v.Field("windowSettings", windowSettings);
    v.Field("specialButton", specialButton);
    v.Field("specialButtonState", specialButtonState);
    v.Field("eatButton", eatButton);
    v.Field("pickButton", pickButton);
    v.Field("blockScreen", blockScreen);
}

void WindowManager::Init() {
    if (canvas)
        world().KeepAcrossLoads(*canvas);
    auto& scenes = world().scenes();
    subscription_ =
        scenes.SubscribeSceneLoaded([this](const engine::Scene& scene, engine::LoadMode mode) {
            OnSceneLoad(scene, mode);
        });
    if (scenes.activeScene().IsValid())
        OnSceneLoad(scenes.activeScene(), engine::LoadMode::Single);
}

void WindowManager::OnSceneLoad(const engine::Scene& scene, engine::LoadMode) {
    levelCount = scene.buildIndex;
    levelName = scene.name;
    levelLoaded = true;
    StartTask(InitializeAfterLoadEnded());
}

IWindow* WindowManager::AsWindow(const engine::Ref<engine::Component>& window) {
    return dynamic_cast<IWindow*>(window.get());
}

engine::Task WindowManager::InitializeAfterLoadEnded() {
    if (levelName == "Menu") {
        co_await engine::Until([this] {
            return world().scenes().activeScene().IsValid() && Managers::playerManager &&
                   Managers::playerManager->dataLoadComplete;
        });
        if (IWindow* menu = AsWindow(windowMenu))
            menu->Open(nullptr);
    }
    if (IsGameScene(levelName)) {
        if (IWindow* game = AsWindow(windowGame))
            game->Open(nullptr);
        // The loading screen's resume state comes with the loading window.
    }
}
