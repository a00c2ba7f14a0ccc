#pragma once

// One run of the whole game, headless, on the real content and over a data folder that
// outlives it: a scenario quits one run and starts the next over the same folder, as a
// player closes and reopens the game. The game boots through its real start-up canvas;
// controls are pressed through the interface's hit test, axes and keys come from scripted
// input.

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/Managers.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowLoading.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"
#include "game/interface/WindowQuestHelp.h"
#include "game/interface/WindowSettings.h"
#include "game/player/PlayerManager.h"
#include "game/player/House.h"
#include "game/world/SeasonManager.h"
#include "tests/support/TestWorld.h"

namespace scenario_test {

// A data folder for several runs: the game's folder is "files" inside a scratch folder, and
// its save files lie beside it, in the scratch folder too.
class DataFolder {
public:
    DataFolder();
    const std::string& path() const { return files_; }
    std::string SaveFile(const char* name) const { return files_ + name; }

private:
    test::TempDir dir_;
    std::string files_;
};

class GameRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameRun(const DataFolder& data, std::uint32_t seed = 1);
    // The world goes before the statics its components unsubscribe from.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::World& world() { return *world_; }
    engine::World* operator->() { return world_.get(); }

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    template <class F>
    bool StepUntil(F done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) Step();
        return done();
    }

    // Boots "Preload" and steps until the title menu shows.
    bool StartToTitle();
    // From the title: Play, the load of the current season's scene, the tap on the loading
    // screen. True once the HUD shows over the running game.
    bool PlayToHud();
    // Boots and plays into the game, as a returning player does.
    bool StartAndPlay() { return StartToTitle() && PlayToHud(); }
    // Waits for a background scene load (a season change), then taps the loading screen.
    bool FinishSeasonLoad(const std::string& scene);

    // Runs the squirrel into the entrance of `home` (from a few metres out, facing the
    // trunk) and presses the special button to go in. True once inside.
    bool WalkIntoHome(House& home);
    // Runs towards `target`, turning to it every frame, until `done` holds (at most
    // `seconds`).
    template <class F>
    bool RunTowards(const engine::Vector3& target, F done, double seconds = 3) {
        return RunAfter([&] { return target; }, done, seconds);
    }
    template <class Target, class F>
    bool RunAfter(Target target, F done, double seconds = 3) {
        input->SetAxis("Vertical", 1);
        bool reached = false;
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !(reached = done()); ++i) {
            Face(target());
            Step();
        }
        input->SetAxis("Vertical", 0);
        return reached;
    }
    void Face(const engine::Vector3& target);
    // The terrain's surface under a world point.
    float GroundAt(float x, float z);

    // Presses the control on the active object `name` and lets a frame pass.
    bool Press(const char* name);
    // The application's quit notification, as the platform sends it when the game closes.
    void Quit();

    WindowManager& windows() const { return *Managers::Of(*world_).windowManager; }
    WindowMenu& menu() const { return *windows().menu(); }
    WindowGame& hud() const { return *windows().game(); }
    WindowLoading& loading() const { return *windows().loading(); }
    WindowSettings& settings() const { return *windows().settings(); }
    WindowQuestHelp& questHelp() const { return *windows().questHelp(); }
    PlayerManager& player() const { return *Managers::Of(*world_).playerManager; }
    SeasonManager& seasons() const { return *Managers::Of(*world_).seasonManager; }
    const std::string& levelName() const { return windows().levelName; }
    float timeScale() { return world_->time().timeScale(); }

    engine::ScriptedInput* input = nullptr;

private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace scenario_test
