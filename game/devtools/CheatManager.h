#pragma once

#include "game/core/Manager.h"

// The hidden developer cheats.
class CheatManager : public Manager<CheatManager> {
protected:
    void OnManagerInitialize() override {}
    void OnManagerDestroy() override {}
};
