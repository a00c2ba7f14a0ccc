#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/ImplementationLookup.h"

namespace engine {
class Button;
class Component;
class SceneObject;
class Text;
class World;
}  // namespace engine

// What the game's parts below the interface ask of the screen: the level it shows, its
// windows around a season's scene load, and the context ("special") button. The interface's
// WindowManager implements it.
class IGameScreen {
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

    // The title menu's labels of the player's record.
    enum class MenuLabel { LEVEL, CORN_AMOUNT, GOLD_CORN_AMOUNT, ICE_CORN_AMOUNT, ERROR };

    static bool IsGameScene(const std::string& levelName) { return levelName != "Menu" && levelName != "Preload"; }

    // The world's screen; null while it has none. The pointer is valid until the screen's
    // object is destroyed: look it up at each use.
    static IGameScreen* Of(engine::World& world) { return ImplementationLookup<IGameScreen>::Of(world); }

    // The language texts are written in (TextTables' row).
    virtual int TextLanguage() = 0;
    // The name of the scene last loaded.
    virtual const std::string& LevelShown() const = 0;
    virtual void SetLevelLoaded(bool loaded) = 0;
    // The interface canvas; null when the layout lacks one. Owned by the screen.
    virtual engine::SceneObject* Canvas() const = 0;
    // The HUD window shows (its component's object is active in the tree).
    virtual bool HudShown() const = 0;
    // The HUD's object, or else the one the HUD component sits on, is active in the tree.
    virtual bool HudObjectActive() const = 0;
    // The HUD's block screen is on.
    virtual bool HudBlocked() const = 0;
    virtual void OpenLoadingWindow() = 0;
    // Opens the HUD in a game scene, the title menu elsewhere.
    virtual void OpenLevelWindow() = 0;
    // The HUD's panel with the nest state of the home the squirrel is in, and its text.
    virtual void ShowHouseNest(bool shown) = 0;
    virtual void SetHouseNestText(const std::string& text) = 0;
    // The title menu's window, as the component the layout made; null without one.
    virtual engine::Component* MenuWindow() const = 0;
    // The menu's label; null without a menu or without the label. Owned by the layout.
    virtual engine::Text* MenuLabelText(MenuLabel label) const = 0;
    // The store lists the skin (owned or not).
    virtual bool ListsSkin(const std::string& skinName) const = 0;
    // The store counts the skin as owned, listing it if it was not.
    virtual void AwardSkin(const std::string& skinName) = 0;

    // The HUD's pick and eat buttons, held by the screen; each may be empty.
    virtual engine::Ref<engine::Button>& PickButton() = 0;
    virtual engine::Ref<engine::Button>& EatButton() = 0;

    virtual SpecialButtonState SpecialState() const = 0;
    // The layout has a special button.
    virtual bool HasSpecialButton() const = 0;
    virtual bool SpecialButtonShown() const = 0;
    // Sets what the special button does and puts that state's icon on it.
    virtual void SetSpecialButtonState(SpecialButtonState state) = 0;
    // The same, and shows the button.
    virtual void ShowSpecialButton(SpecialButtonState state) = 0;
    // Hides the button; its state stays.
    virtual void HideSpecialButton() = 0;

protected:
    ~IGameScreen() = default;
};
