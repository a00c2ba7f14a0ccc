#pragma once

// The whole game with its real start-up canvas, headless: "Preload", then the title menu.
// Controls are pressed through the interface's hit test, keys through scripted input.

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiPress.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowLoading.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"
#include "game/interface/WindowQuestHelp.h"
#include "game/interface/WindowSettings.h"
#include "game/player/PlayerManager.h"
#include "game/world/SeasonManager.h"
#include "tests/support/TestWorld.h"

namespace interface_test {

class GameInterface {
public:
    GameInterface() : world_(Fresh()), game(*world_) { input = &game->GetSystem<engine::Input>().UseScriptedInput(); }
    ~GameInterface() { world_.reset(); }

    void Boot() { StartGame(game.world()); }
    // Steps until the title menu shows (or a second has passed).
    void StartToTitle() {
        Boot();
        StepUntil([this] { return menu().IsShown(); });
    }
    // From the title: Play, the load, and the tap on the loading screen.
    void PlayToHud() {
        Press("PlayButton");
        StepUntil([this] { return loading().InResumeState(); }, 600);
        Press("ResumeButton");
    }

    template <class F>
    bool StepUntil(F done, int frames = 120) {
        for (int i = 0; i < frames && !done(); ++i) game.Step();
        return done();
    }
    // Presses the control on the active object `name` and lets a frame pass.
    bool Press(const char* name) {
        const bool pressed = engine::ui::Press(game.world(), name);
        game.Step();
        return pressed;
    }
    void Key(const char* button) {
        input->Tap(button);
        game.Step();
        game.Step();
    }

    WindowManager& windows() const { return *Managers::Of(game.world()).windowManager; }
    WindowMenu& menu() const { return *windows().menu(); }
    WindowGame& hud() const { return *windows().game(); }
    WindowLoading& loading() const { return *windows().loading(); }
    WindowSettings& settings() const { return *windows().settings(); }
    WindowQuestHelp& questHelp() const { return *windows().questHelp(); }
    PlayerManager& player() const { return *Managers::Of(game.world()).playerManager; }
    float timeScale() { return game->time().timeScale(); }

private:
    static std::unique_ptr<test::TestWorld> Fresh() {
        return std::make_unique<test::TestWorld>(test::GameContentDir());
    }
    std::unique_ptr<test::TestWorld> world_;

public:
    test::TestWorld& game;
    engine::ScriptedInput* input = nullptr;
};

}  // namespace interface_test
