/*
 * Finds the interface's pieces by casting each component, so a piece needs no registration of its
 * own.
 */
#include "game/interface/CanvasInitializer.h"

#include "game/core/IInitializableUI.h"

void CanvasInitializer::OnCreate() {
    for (engine::Component* component : FindAllInChildren<engine::Component>(true)) {
        if (auto* piece = dynamic_cast<IInitializableUI*>(component)) piece->OnInitializeUI();
    }
}
