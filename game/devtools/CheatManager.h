#pragma once

#include "game/core/Manager.h"

// The developer cheats, shown only in development mode and only in a build that allows them.
class CheatManager : public Manager<CheatManager> {
public:
    // Whether this build may show cheats at all (off in release builds; HT_ALLOW_CHEATS).
    static constexpr bool kBuildAllowsCheats = HT_ALLOW_CHEATS != 0;

    // A scene may turn the cheats off; it cannot turn them on in a build without them.
    bool allowCheatsInBuild = kBuildAllowsCheats;
    int cheatFood = 20;

    bool AreCheatsActive() const;
    void AddFood();
    void Visit(engine::FieldVisitor& v) override;

protected:
    void OnManagerInitialize() override {}
    void OnManagerDestroy() override {}
};
