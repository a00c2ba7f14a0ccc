/*
 * Starts the game in a world of its own, steps it one frame and then enters the wanted scene, so
 * that tests can step it and ask for the squirrel, the ground height and the logged lines. Log
 * capture begins just before the scene is entered, so start-up messages never reach ErrorLines.
 */
#include "tests/forestgen/GeneratedForest.h"

#include "tests/support/ForestPlayer.h"
#include "tests/support/GameScenes.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerScript.h"

namespace forestgen_test {

GeneratedForest::GeneratedForest(const std::string& scene, const std::string& contentDir) : scene_(scene) {
    game_ = std::make_unique<engine::World>(
        engine::WorldOptions{1, contentDir.empty() ? test::GameContentDir() : contentDir, dir_.path() + "/files"});
    StartGame(*game_);
    game_->Step(kFrame);
    player_ = Managers::Of(*game_).playerManager.get();
    log_ = std::make_unique<engine::LogCapture>();
    loaded_ = test::EnterScene(*game_, scene, 600, kFrame);
}

// Members die in reverse order of declaration, which would end the log capture before the world;
// the reset makes the world go first.
GeneratedForest::~GeneratedForest() { game_.reset(); }

void GeneratedForest::Step(int frames) {
    for (int i = 0; i < frames; ++i) game_->Step(kFrame);
}

engine::SceneObject& GeneratedForest::Squirrel() const { return player_->playerScript->sceneObject(); }

float GeneratedForest::GroundAt(float x, float z) const { return test::TerrainHeightAt(*game_, x, z); }

std::vector<std::string> GeneratedForest::ErrorLines() const {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log_->lines()) {
        if (line.level != engine::LogLevel::Info) out.push_back(line.text);
    }
    return out;
}

}  // namespace forestgen_test
