/*
 * Ties four developer components to the names the registry knows them by; a further component
 * needs its own line here to be registered with them.
 */
#include "game/devtools/DevtoolsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/devtools/DG_FPS.h"
#include "game/devtools/DG_Sphere.h"
#include "game/devtools/DebugManager.h"
#include "game/devtools/DevModeSwitcher.h"
#include "game/devtools/MenuCheatsPanel.h"

void RegisterDevtoolsComponents(engine::ComponentRegistry& r) {
    r.Register<DevModeSwitcher>("DevModeSwitcher");
    r.Register<MenuCheatsPanel>("MenuCheatsPanel");
    r.Register<DG_FPS>("DG_FPS");
    r.Register<DG_Sphere>("DG_Sphere");
}
