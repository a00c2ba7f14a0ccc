#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/world/IGameScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class IWindow;
class WindowGame;
class WindowLoading;
class WindowMenu;
class WindowQuestHelp;
class WindowSettings;

// The one owner of the screen interface: the canvas kept across scene loads, its six windows,
// the HUD controls gameplay reaches directly, the static labels, and where the game is
// (levelName). Opens the menu or the HUD once each scene load has ended.
class WindowManager : public engine::Component, public IGameScreen {
public:
    // What the child's button does; only CHILD_DRINK is ever set.
    enum class ChildSpecialButtonState : int {
        DISABLE = -1,
        CHILD_EAT = 0,
        CHILD_DRINK = 1,
    };

    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::SceneObject> windowMenuObject, windowGameObject, windowStoreObject, windowLoadingObject,
        windowQuestObject, windowSettingsObject;
    engine::Ref<engine::Component> windowMenu, windowGame, windowStore, windowLoading, windowQuest, windowSettings;
    // Label i shows window text i.
    std::vector<engine::Ref<engine::Text>> windowsText;

    engine::Ref<engine::SceneObject> specialButton;
    SpecialButtonState specialButtonState = SpecialButtonState::DISABLE;
    engine::Ref<engine::SceneObject> childSpecialButton;
    ChildSpecialButtonState childSpecialButtonState = ChildSpecialButtonState::DISABLE;
    engine::Ref<engine::Button> questCancelButton;
    engine::Ref<engine::SceneObject> enemyHealthBarObj;
    engine::Ref<engine::Text> enemyHealthName;
    engine::Ref<engine::Button> eatButton, pickButton;
    // Points towards the player's home.
    engine::Ref<engine::Image> homeImage;
    // Full-screen panel the HUD's block screen fades in and out.
    engine::Ref<engine::Image> blockScreen;
    bool levelLoaded = false;
    int levelCount = -1;
    std::string levelName;

    void Visit(engine::FieldVisitor& v) override;
    // Listens for the language change on behalf of the HUD, and lets the parts below the
    // interface find the world's window manager as their screen.
    void OnCreate() override;
    void OnRemove() override;

    // First of all managers: keeps the canvas alive across scene loads, subscribes
    // OnSceneLoad, and runs it at once for the scene already loaded.
    void Init();
    virtual void OnSceneLoad(const engine::Scene& scene, engine::LoadMode mode);

    bool InGameScene() const { return IsGameScene(levelName); }

    // Loads the season scene (the current one, or the next when its time is up and
    // `tryNextSeason`) behind the loading screen.
    void LoadSeasonScene(bool tryNextSeason);

    // The windows by their kind; null when the layout lacks one.
    WindowMenu* menu() const;
    WindowGame* game() const;
    WindowLoading* loading() const;
    WindowQuestHelp* questHelp() const;
    WindowSettings* settings() const;
    IWindow* store() const;
    static IWindow* AsWindow(const engine::Ref<engine::Component>& window);

    // The screen as the parts below the interface see it.
    int TextLanguage() override;
    const std::string& LevelShown() const override { return levelName; }
    void SetLevelLoaded(bool loaded) override { levelLoaded = loaded; }
    engine::SceneObject* Canvas() const override { return canvas.get(); }
    bool HudShown() const override;
    bool HudObjectActive() const override;
    bool HudBlocked() const override;
    engine::Component* MenuWindow() const override { return windowMenu.get(); }
    engine::Text* MenuLabelText(MenuLabel label) const override;
    bool ListsSkin(const std::string& skinName) const override;
    void AwardSkin(const std::string& skinName) override;
    void OpenLoadingWindow() override;
    void OpenLevelWindow() override;
    void ShowHouseNest(bool shown) override;
    void SetHouseNestText(const std::string& text) override;
    engine::Ref<engine::Button>& PickButton() override { return pickButton; }
    engine::Ref<engine::Button>& EatButton() override { return eatButton; }
    SpecialButtonState SpecialState() const override { return specialButtonState; }
    bool HasSpecialButton() const override { return specialButton != nullptr; }
    bool SpecialButtonShown() const override { return specialButton && specialButton->activeFlag(); }
    void SetSpecialButtonState(SpecialButtonState state) override;
    void ShowSpecialButton(SpecialButtonState state) override;
    void HideSpecialButton() override;

private:
    engine::Task InitializeAfterLoadEnded();
    void ForwardLanguageChange();
    int subscription_ = 0;
    engine::Ref<WindowGame> languageListener_;
    bool listensForLanguage_ = false;
};
