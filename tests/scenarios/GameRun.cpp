/*
 * Drives a whole game for the scenario tests by stepping its world one fixed 1/60 s frame at a
 * time. StartToTitle has to come first, since it boots the game and waits for the managers that
 * the window and player accessors dereference; PlayToHud then leads from the title into the
 * season's scene. Waits are bounded in frames, so a stalled game gives false instead of hanging.
 */
#include "tests/scenarios/GameRun.h"

#include <cmath>
#include <filesystem>

#include "tests/support/ForestPlayer.h"
#include "engine/input/Input.h"
#include "engine/ui/UiPress.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerScript.h"

namespace scenario_test {

DataFolder::DataFolder() : files_(dir_.path() + "/files") { std::filesystem::create_directory(files_); }

GameRun::GameRun(const DataFolder& data, std::uint32_t seed) {
    world_ = std::make_unique<engine::World>(engine::WorldOptions{seed, test::GameContentDir(), data.path()});
    input = &world_->GetSystem<engine::Input>().UseScriptedInput();
}

GameRun::~GameRun() { world_.reset(); }

void GameRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(kFrame);
}

// Rounds up to whole frames. The small subtraction keeps a quotient a hair above 30, for 0.5 s,
// from becoming 31 frames.
void GameRun::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

bool GameRun::StartToTitle() {
    StartGame(*world_);
    return StepUntil([this] { return Managers::Of(*world_).windowManager && menu().IsShown(); });
}

bool GameRun::PlayToHud() {
    if (!Press("PlayButton")) return false;
    const std::string scene = seasons().seasonScenes[static_cast<int>(seasons().curSeason)];
    return FinishSeasonLoad(scene);
}

bool GameRun::FinishSeasonLoad(const std::string& scene) {
    // 900 frames are 15 s of game time. Both conditions are needed, as ResumeButton is pressed
    // right after.
    if (!StepUntil([&] { return levelName() == scene && loading().InResumeState(); }, 900)) return false;
    return Press("ResumeButton") && hud().IsShown() && timeScale() == 1;
}

bool GameRun::Press(const char* name) {
    const bool pressed = engine::ui::Press(*world_, name);
    Step();
    return pressed;
}

bool GameRun::WalkIntoHome(House& home) {
    PlayerScript& script = *player().playerScript;
    const engine::Vector3 trunk = home.transform().position();
    const engine::Vector3 door = home.houseExit->transform().position();
    engine::Vector3 out = door - trunk;
    out.y = 0;
    // With the height removed, this is the level direction from trunk to door; the squirrel is
    // placed 3 units further along it.
    out = glm::normalize(out);
    const float x = door.x + out.x * 3, z = door.z + out.z * 3;
    constexpr float kStandHeight = 0.55f;  // the capsule's centre above the ground
    script.transform().SetPosition(engine::Vector3(x, GroundAt(x, z) + kStandHeight, z));
    Step();
    Face(trunk);
    Step(10);
    input->SetAxis("Vertical", 1);
    const bool atDoor = StepUntil([&] { return script.curTargetHouse.get() == &home; }, 120);
    // Released before the result is checked, so a failed approach does not leave the squirrel
    // running.
    input->SetAxis("Vertical", 0);
    if (!atDoor || windows().specialButtonState != WindowManager::SpecialButtonState::ENTER_HOME) return false;
    Press("SpecialButton");
    return player().insideHouse && player().house.get() == &home;
}

void GameRun::Face(const engine::Vector3& target) { test::TurnToward(player().playerScript->transform(), target); }

float GameRun::GroundAt(float x, float z) { return test::TerrainHeightAt(*world_, x, z); }

void GameRun::Quit() { world_->application().NotifyQuit(); }

}  // namespace scenario_test
