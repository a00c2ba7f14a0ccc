#include "game/devtools/MenuCheatsPanel.h"

#include "engine/core/SceneObject.h"
#include "game/devtools/CheatManager.h"
#include "game/devtools/DebugManager.h"

void MenuCheatsPanel::OnInitializeUI() {
    if (!subscribed_) {
        DebugManager::DebugModeChanged.Add({this, &MenuCheatsPanel::OnDebugModeChanged});
        subscribed_ = true;
    }
    OnDebugModeChanged();
}

void MenuCheatsPanel::OnRemove() {
    if (subscribed_) DebugManager::DebugModeChanged.Remove({this, &MenuCheatsPanel::OnDebugModeChanged});
    subscribed_ = false;
}

void MenuCheatsPanel::OnDebugModeChanged() {
    const CheatManager* cheats = CheatManager::Instance(world());
    sceneObject().Activate(cheats && cheats->AreCheatsActive());
}
