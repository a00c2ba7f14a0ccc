/*
 * Brings a game into a scene by stepping frames until a background load has finished. InScene is
 * the one test of arrival: it ends the wait and also gives the result.
 */
#include "tests/support/GameScenes.h"

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/wiring/GameComponents.h"
#include "tests/support/TestWorld.h"

namespace test {

bool InScene(engine::World& game, std::string_view scene) {
    const WindowManager* windows = Managers::Of(game).windowManager.get();
    return windows && windows->levelName == scene && !game.scenes().loading();
}

bool EnterScene(engine::World& game, const std::string& scene, int maxFrames, double frameSeconds) {
    game.scenes().LoadInBackground(scene);
    // InScene is asked before each step, so stepping stops as soon as the scene stands; 900 frames
    // of 1/60 s give a load 15 seconds.
    for (int i = 0; i < maxFrames && !InScene(game, scene); ++i) game.Step(frameSeconds);
    return InScene(game, scene);
}

std::unique_ptr<engine::World> StartInScene(const std::string& dataDir, const std::string& scene) {
    constexpr double kFrame = 1.0 / 60.0;
    auto game = std::make_unique<engine::World>(engine::WorldOptions{1, GameContentDir(), dataDir});
    StartGame(*game);
    game->Step(kFrame);
    if (!EnterScene(*game, scene, 900, kFrame)) return nullptr;
    return game;
}

}  // namespace test
