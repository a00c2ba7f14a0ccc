/*
 * Holds the debug mode and announces each change through DebugNews.
 */
#include "game/devtools/DebugManager.h"

#include "engine/scene/FieldVisitor.h"
#include "game/devtools/DebugNews.h"

void DebugManager::ChangeDebugState(Mode newMode) {
    if (newMode == curDebugState) return;
    // Stored before the news goes out, so listeners asking CurDebugMode get the new mode.
    curDebugState = newMode;
    DebugNews::Of(world()).DebugModeChanged.Raise();
}

void DebugManager::Visit(engine::FieldVisitor& v) {
    v.Field("defaultRuntimeDebugMode", defaultRuntimeDebugMode);
    v.Field("devModeClickCount", devModeClickCount);
    v.Field("devModeClickTime", devModeClickTime);
}
