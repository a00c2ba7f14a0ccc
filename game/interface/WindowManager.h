#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class IWindow;

// The interface's manager: knows where the game is (levelName) and opens the menu or the
// HUD after each scene load.
class WindowManager : public engine::Component {
public:
    // What the special button does when pressed; each value is also its icon's index.
    // DISABLE and ENTER_HOME share 0: resetting the state to 0 is how code clears it.
    enum class SpecialButtonState : int {
        DISABLE = 0,
        ENTER_HOME = 0,
        EXIT_HOME = 1,
        SLEEP = 2,
        FAMILY_CREATE = 3,
        DRINK = 4,
        CHILD_CREATE = 5,
        CHILD_EAT = 6,
        SNOW_HEAP = 7,
    };

    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::SceneObject> windowMenuObject, windowGameObject, windowStoreObject,
        windowLoadingObject, windowQuestObject, windowSettingsObject;
    engine::Ref<engine::Component> windowMenu, windowGame, windowStore, windowLoading, windowQuest,
        windowSettings;

    engine::Ref<engine::SceneObject> specialButton;
    SpecialButtonState specialButtonState = SpecialButtonState::DISABLE;
    engine::Ref<engine::Button> eatButton, pickButton;
    // Full-screen panel the HUD's block screen fades in and out.
    engine::Ref<engine::Image> blockScreen;
    bool levelLoaded = false;
    int levelCount = -1;
    std::string levelName;

    void Visit(engine::FieldVisitor& v) override;

    // First of all managers: keeps the canvas alive across scene loads, subscribes
    // OnSceneLoad, and runs it at once for the scene already loaded.
    void Init();
    virtual void OnSceneLoad(const engine::Scene& scene, engine::LoadMode mode);

    static bool IsGameScene(const std::string& levelName) {
        return levelName != "Menu" && levelName != "Preload";
    }

private:
    engine::Task InitializeAfterLoadEnded();
    static IWindow* AsWindow(const engine::Ref<engine::Component>& window);
    int subscription_ = 0;
};
