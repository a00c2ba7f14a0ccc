#pragma once

#include "game/core/Manager.h"
#include "game/core/Notification.h"

// The debug mode: development, public test or release. Not saved: every run starts in the
// default mode.
class DebugManager : public Manager<DebugManager> {
public:
    enum class Mode { Development = 0, PublicTest = 1, Release = 2 };

    Mode defaultRuntimeDebugMode = Mode::Release;
    Mode curDebugState = Mode::Release;
    int devModeClickCount = 5;
    float devModeClickTime = 1;

    Mode CurDebugMode() const { return curDebugState; }
    int DevModeClickCount() const { return devModeClickCount; }
    float DevModeClickTime() const { return devModeClickTime; }

    void ChangeDebugState(Mode newMode);
    void Visit(engine::FieldVisitor& v) override;

protected:
    void OnManagerInitialize() override { ChangeDebugState(defaultRuntimeDebugMode); }
    void OnManagerDestroy() override {}
};
