/*
 * Ties the names that scene content uses for interface components to the C++ classes behind them.
 * One function hands the registry a class and a name for each component, and holds no state of its
 * own.
 */
#include "game/interface/InterfaceComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/interface/AchievementNotice.h"
#include "game/interface/CanvasInitializer.h"
#include "game/interface/ControlsPanel.h"
#include "game/interface/JoystickScript.h"
#include "game/interface/KeyLabel.h"
#include "game/interface/NearWifeIcon.h"
#include "game/interface/TouchControls.h"
#include "game/interface/UiAction.h"
#include "game/interface/VersionText.h"
#include "game/interface/WindowAchievements.h"
#include "game/interface/WindowLeaderboards.h"
#include "game/interface/WindowLoading.h"
#include "game/interface/WindowMenu.h"
#include "game/interface/WindowQuestHelp.h"

// The class and its name are given separately, so each pair must be kept matched by hand. The name
// is a plain string: renaming a class leaves it unchanged, and content that uses a name depends on
// it staying as written.
void RegisterInterfaceComponents(engine::ComponentRegistry& r) {
    r.Register<WindowMenu>("WindowMenu");
    r.Register<CanvasInitializer>("CanvasInitializer");
    r.Register<UiAction>("UiAction");
    r.Register<TouchControls>("TouchControls");
    r.Register<WindowLoading>("WindowLoading");
    r.Register<WindowQuestHelp>("WindowQuestHelp");
    r.Register<VersionText>("VersionText");
    r.Register<JoystickScript>("JoystickScript");
    r.Register<NearWifeIcon>("NearWifeIcon");
    r.Register<WindowAchievements>("WindowAchievements");
    r.Register<WindowLeaderboards>("WindowLeaderboards");
    r.Register<AchievementNotice>("AchievementNotice");
    r.Register<KeyLabel>("KeyLabel");
    r.Register<ControlsPanel>("ControlsPanel");
}
