/*
 * Listens for debug mode news and asks CheatManager again at each change.
 */
#include "game/devtools/MenuCheatsPanel.h"

#include "engine/core/SceneObject.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DebugNews.h"

void MenuCheatsPanel::OnInitializeUI() {
    // The flag keeps a repeated OnInitializeUI from connecting twice.
    if (!subscribed_) {
        debugMode_ = DebugNews::Of(world()).DebugModeChanged.Connect({this, &MenuCheatsPanel::OnDebugModeChanged});
        subscribed_ = true;
    }
    // The news reports only changes, so the current mode is applied here once.
    OnDebugModeChanged();
}

void MenuCheatsPanel::OnRemove() {
    debugMode_.Reset();
    subscribed_ = false;
}

void MenuCheatsPanel::OnDebugModeChanged() {
    const CheatManager* cheats = CheatManager::Instance(world());
    sceneObject().Activate(cheats && cheats->AreCheatsActive());
}
