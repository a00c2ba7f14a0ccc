#pragma once

#include "game/core/Manager.h"

// The hidden debug mode.
class DebugManager : public Manager<DebugManager> {
protected:
    void OnManagerInitialize() override {}
    void OnManagerDestroy() override {}
};
