/*
 * Switches the debug mode, tells the listeners, and exposes the tap settings as fields.
 */
#include "game/devtools/DebugManager.h"

#include "engine/scene/FieldVisitor.h"

void DebugManager::ChangeDebugState(Mode newMode) {
    // Setting the same mode again raises nothing; otherwise the mode is stored first, so listeners
    // already read the new one.
    if (newMode == curDebugState) return;
    curDebugState = newMode;
    DebugModeChanged.Raise();
}

void DebugManager::Visit(engine::FieldVisitor& v) {
    v.Field("defaultRuntimeDebugMode", defaultRuntimeDebugMode);
    v.Field("devModeClickCount", devModeClickCount);
    v.Field("devModeClickTime", devModeClickTime);
}
