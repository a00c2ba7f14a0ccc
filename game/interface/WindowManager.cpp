/*
 * Keeps track of which scene is loaded and opens the matching window: the menu in "Menu", the HUD
 * in a game scene. Init subscribes to scene loads; each load reaches OnSceneLoad, which records
 * the scene and starts a task that may wait before it opens anything. The remaining methods let
 * gameplay code reach the HUD, menu and store through this object. They look the windows up on
 * each call and do nothing, or return null or false, when one is absent.
 */
#include "game/interface/WindowManager.h"

#include <typeinfo>

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/core/IWindow.h"
#include "game/interface/LanguageScript.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowLoading.h"
#include "game/interface/WindowMenu.h"
#include "game/interface/WindowQuestHelp.h"
#include "game/interface/WindowSettings.h"
#include "game/interface/WindowStore.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerManager.h"
#include "game/world/SeasonManager.h"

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
    v.Field("windowsText", windowsText);
    v.Field("specialButton", specialButton);
    v.Field("specialButtonState", specialButtonState);
    v.Field("childSpecialButton", childSpecialButton);
    v.Field("childSpecialButtonState", childSpecialButtonState);
    v.Field("questCancelButton", questCancelButton);
    v.Field("enemyHealthBarObj", enemyHealthBarObj);
    v.Field("enemyHealthName", enemyHealthName);
    v.Field("eatButton", eatButton);
    v.Field("pickButton", pickButton);
    v.Field("homeImage", homeImage);
    v.Field("blockScreen", blockScreen);
}

// The HUD's language listener is registered through this manager, so that it goes with the
// manager whichever of the two goes first: a HUD destroyed earlier is neither called nor left
// in the process-wide table.
void WindowManager::OnCreate() {
    // The lookups take the manager from the Managers passed in at the time of the call instead of
    // capturing this object, so they yield null once that reference is empty.
    ImplementationLookup<IGameScreen>::Set(
        world(), [](Managers& managers) -> IGameScreen* { return managers.windowManager.get(); });
    ImplementationLookup<IPlayerHud>::Set(world(), [](Managers& managers) -> IPlayerHud* {
        return managers.windowManager ? managers.windowManager->game() : nullptr;
    });
    ImplementationLookup<IChildControls>::Set(world(), [](Managers& managers) -> IChildControls* {
        return managers.windowManager ? managers.windowManager->game() : nullptr;
    });
    // Without a HUD at this point no listener is added, and a HUD assigned later does not receive
    // language changes through here.
    if (WindowGame* hud = game()) {
        languageListener_ = hud;
        listensForLanguage_ = true;
        Messenger<>::AddListener(GameEvent::LANGUAGE_CHANGE, this, &WindowManager::ForwardLanguageChange);
    }
}

void WindowManager::ForwardLanguageChange() {
    // The reference is read again at each event, so a HUD that has gone since OnCreate is skipped.
    if (WindowGame* hud = languageListener_.get()) hud->OnLanguageChange();
}

// Undoes only what was done: the flag tells whether the listener was added, and a subscription
// number of 0 means there is none. The scene callback captures this object, so it must be gone
// before the manager is. Resetting both makes a second call harmless.
void WindowManager::OnRemove() {
    if (listensForLanguage_)
        Messenger<>::RemoveListener(GameEvent::LANGUAGE_CHANGE, this, &WindowManager::ForwardLanguageChange);
    listensForLanguage_ = false;
    if (subscription_ != 0) world().scenes().UnsubscribeSceneLoaded(subscription_);
    subscription_ = 0;
}

void WindowManager::Init() {
    if (canvas) world().KeepAcrossLoads(*canvas);
    auto& scenes = world().scenes();
    subscription_ = scenes.SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode mode) { OnSceneLoad(scene, mode); });
    // The scene already active loaded before the subscription existed, so its load is passed on by
    // hand.
    if (scenes.activeScene().IsValid()) OnSceneLoad(scenes.activeScene(), engine::LoadMode::Single);
}

// The name and index must be set before the task starts, because the task picks its window by
// levelName. The load mode plays no part: any reported load replaces the recorded scene.
void WindowManager::OnSceneLoad(const engine::Scene& scene, engine::LoadMode) {
    levelCount = scene.buildListIndex;
    levelName = scene.name;
    // WindowMenu clears this flag just before it asks for a season scene, so here it turns true
    // again when that scene arrives.
    levelLoaded = true;
    if (WindowGame* hud = game()) hud->TakeHomeMarkers();
    StartTask(InitializeAfterLoadEnded());
}

// Component and IWindow are separate bases, so only a dynamic cast can cross between them. An
// empty reference, or a component that is not a window, gives null.
IWindow* WindowManager::AsWindow(const engine::Ref<engine::Component>& window) {
    return dynamic_cast<IWindow*>(window.get());
}

void WindowManager::LoadSeasonScene(bool tryNextSeason) {
    // The season manager opens the loading screen itself.
    if (SeasonManager* seasons = Managers::Of(world()).seasonManager.get()) seasons->LoadSeasonScene(tryNextSeason);
}

namespace {

// The window's own type is checked first: a dynamic cast down these hierarchies costs far more,
// and the HUD asks for its window several times a frame.
template <class Window>
Window* WindowAs(const engine::Ref<engine::Component>& window) {
    engine::Component* component = window.get();
    // The null test must come first, since typeid on a dereferenced null pointer throws. An exact
    // type match makes the static cast valid; a class derived from Window fails the match and is
    // found by the dynamic cast below.
    if (component && typeid(*component) == typeid(Window)) return static_cast<Window*>(component);
    return dynamic_cast<Window*>(component);
}

}  // namespace

WindowMenu* WindowManager::menu() const { return WindowAs<WindowMenu>(windowMenu); }
WindowGame* WindowManager::game() const { return WindowAs<WindowGame>(windowGame); }
WindowLoading* WindowManager::loading() const { return WindowAs<WindowLoading>(windowLoading); }
WindowQuestHelp* WindowManager::questHelp() const { return WindowAs<WindowQuestHelp>(windowQuest); }
WindowSettings* WindowManager::settings() const { return WindowAs<WindowSettings>(windowSettings); }
IWindow* WindowManager::store() const { return AsWindow(windowStore); }

// Runs as a task because both branches may have to wait. levelName is a member that a later load
// can change during a wait, so it is read again afterwards instead of being kept in a local.
engine::Task WindowManager::InitializeAfterLoadEnded() {
    if (levelName == "Menu") {
        // The menu fills its labels from the player as it opens, so it waits until the player
        // manager exists and its saved data is loaded.
        co_await engine::Until([this] {
            return world().scenes().activeScene().IsValid() && Managers::Of(world()).playerManager &&
                   Managers::Of(world()).playerManager->dataLoadComplete;
        });
        // A game scene may have loaded meanwhile: the title menu would pause it.
        IWindow* title = AsWindow(windowMenu);
        if (title && levelName == "Menu") title->Open(nullptr);
    }
    // A separate test, not an else: a task that began in "Menu" and woke after a game scene had
    // loaded goes on through this branch too.
    if (IsGameScene(levelName)) {
        // A game scene loaded straight from the title (the command line's scene) leaves no
        // title menu behind.
        if (WindowMenu* title = menu(); title && title->IsShown() && !title->callbackWindow())
            title->sceneObject().Activate(false);
        // The HUD opens before ResumeEnable, so when the loading screen is up, its pause is
        // applied last and nothing the HUD does to the time scale while opening can undo it.
        if (IWindow* hud = AsWindow(windowGame)) hud->Open(nullptr);
        if (WindowLoading* screen = loading()) screen->ResumeEnable();
        // The scene's orbit camera points the HUD's home icon once the player has bound it.
        co_await engine::NextFrame();
        // Looked up only after the wait, so that no pointer is held across a frame in which the
        // player could change.
        PlayerManager* player = Managers::Of(world()).playerManager.get();
        OrbitCamera* orbit = player ? player->orbitCamera.get() : nullptr;
        // An icon the camera already has is kept; only an empty reference is filled.
        if (orbit && !orbit->homeImage && homeImage) orbit->homeImage = &homeImage->sceneObject();
    }
}

// The enumerator's number is handed to the HUD as the image to show, so renumbering
// SpecialButtonState changes the pictures. The state is stored even when there is no HUD.
void WindowManager::SetSpecialButtonState(SpecialButtonState state) {
    specialButtonState = state;
    if (WindowGame* hud = game()) hud->ShowSpecialImage(static_cast<int>(state));
}

// The state goes first, so the button does not appear with the previous state's image.
void WindowManager::ShowSpecialButton(SpecialButtonState state) {
    SetSpecialButtonState(state);
    if (specialButton) specialButton->Activate(true);
}

int WindowManager::TextLanguage() { return LanguageScript::CurrentLanguage(world()); }

// Only the object is hidden; specialButtonState keeps its last value, so SpecialState alone does
// not tell whether the button can be seen.
void WindowManager::HideSpecialButton() {
    if (specialButton) specialButton->Activate(false);
}

// Asks about the object the HUD component sits on, whereas HudObjectActive prefers the separately
// assigned windowGameObject. The two can differ if the layout uses different objects.
bool WindowManager::HudShown() const { return windowGame && windowGame->sceneObject().activeInTree(); }

bool WindowManager::HudBlocked() const {
    const WindowGame* hud = game();
    return hud && hud->blockScreenOn;
}

// Null has three causes: no menu, a label the layout leaves unassigned, or a value outside the
// enumeration. Callers must test for it.
engine::Text* WindowManager::MenuLabelText(MenuLabel label) const {
    const WindowMenu* title = menu();
    if (!title) return nullptr;
    switch (label) {
        case MenuLabel::LEVEL: return title->levelText.get();
        case MenuLabel::CORN_AMOUNT: return title->cornAmountText.get();
        case MenuLabel::GOLD_CORN_AMOUNT: return title->goldCornAmountText.get();
        case MenuLabel::ICE_CORN_AMOUNT: return title->iceCornAmountText.get();
        case MenuLabel::ERROR: return title->errorText.get();
    }
    return nullptr;
}

// Being listed means having an entry in skinsState, whatever state that entry holds. Looking it up
// with find adds no entry.
bool WindowManager::ListsSkin(const std::string& skinName) const {
    const WindowStore* shop = dynamic_cast<const WindowStore*>(windowStore.get());
    return shop && shop->skinsState.find(skinName) != shop->skinsState.end();
}

void WindowManager::AwardSkin(const std::string& skinName) {
    if (WindowStore* shop = dynamic_cast<WindowStore*>(windowStore.get())) shop->AwardSkin(skinName);
}

bool WindowManager::HudObjectActive() const {
    // The HUD's object, or else the one the HUD component sits on.
    const engine::SceneObject* hud = windowGameObject.get();
    if (!hud && windowGame) hud = &windowGame->sceneObject();
    return hud && hud->activeInTree();
}

// The null argument means that no window is given to return to when the loading screen closes.
void WindowManager::OpenLoadingWindow() {
    if (IWindow* screen = AsWindow(windowLoading)) screen->Open(nullptr);
}

void WindowManager::ShowHouseNest(bool shown) {
    WindowGame* hud = game();
    if (hud && hud->houseNestPanel) hud->houseNestPanel->Activate(shown);
}

void WindowManager::SetHouseNestText(const std::string& text) {
    WindowGame* hud = game();
    if (hud && hud->houseNestText) hud->houseNestText->text = text;
}

void WindowManager::OpenLevelWindow() {
    // Any level that is not a game scene, including an empty name before the first load, leads to
    // the menu.
    if (IWindow* window = AsWindow(IsGameScene(levelName) ? windowGame : windowMenu)) window->Open(nullptr);
}
