/*
 * Combines the build switch, the scene's flag and the current debug mode into one answer on
 * cheats, and hands the player cheatFood corn on request.
 */
#include "game/devtools/CheatManager.h"

#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/devtools/DebugManager.h"
#include "game/player/PlayerManager.h"

bool CheatManager::AreCheatsActive() const {
    const DebugManager* debug = DebugManager::Instance(world());
    return kBuildAllowsCheats && allowCheatsInBuild && debug &&
           debug->CurDebugMode() == DebugManager::Mode::Development;
}

void CheatManager::AddFood() {
    if (PlayerManager* player = Managers::Of(world()).playerManager.get()) player->AddCorn(cheatFood);
}

void CheatManager::Visit(engine::FieldVisitor& v) {
    v.Field("allowCheatsInBuild", allowCheatsInBuild);
    v.Field("cheatFood", cheatFood);
    // Scene data may carry true here, so the value just read is overridden.
    if (v.reading() && !kBuildAllowsCheats) allowCheatsInBuild = false;
}
