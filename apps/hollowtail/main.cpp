// hollowtail: the game. Opens a window through the desktop backend, or runs headless (fixed
// frame time, as fast as the CPU allows) with --headless.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "apps/hollowtail/DesktopModuleLoader.h"
#include "apps/hollowtail/GameCommandLine.h"
#include "apps/hollowtail/GameRun.h"
#include "apps/hollowtail/InstallLayout.h"
#include "apps/hollowtail/ProgressLine.h"
#include "engine/app/StopSignals.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/ContentError.h"
#include "game/autoplay/Autoplayer.h"
#include "game/wiring/GameComponents.h"

namespace {

using Options = GameOptions;

#ifdef HT_HAVE_DESKTOP
// Runs the game in a window, with GameRun doing the recording and replay work around the backend's
// loop. A replay is prepared before the backend is loaded, so a bad recording is refused without
// opening a window.
int RunDesktop(const Options& options) {
    engine::StopSignals stopSignals;  // from the start: see GameRun::Run
    platform::DesktopOptions desktop;
    if (!options.windowed.empty()) GameCommandLine::ParseWindowSize(options.windowed, desktop.width, desktop.height);
    desktop.fullscreen = options.fullscreen;
    // Waiting for the display is also turned off when a screenshot is asked for.
    desktop.vsync = !options.noVsync && options.screenshot.empty();
    desktop.frames = options.frames;
    desktop.seconds = options.seconds;
    desktop.screenshotPath = options.screenshot;
    // Left unset unless --frame-time was given; the default in options.frameTime does not count as
    // a choice.
    if (options.fixedFrameTime) desktop.fixedFrameSeconds = options.frameTime;

    GameRun run(options);
    const bool replaying = !options.replay.empty();
    if (replaying) {
        if (const int code = run.PrepareReplay()) return code;
        // Replaces --frames: the replay lasts as long as its recording.
        desktop.frames = run.replayFrames();
    }
    std::string error;
    std::unique_ptr<platform::IDesktopPlatform> backend = DesktopModuleLoader::Load(error);
    if (!backend) {
        std::fprintf(stderr,
                     "hollowtail: the desktop backend is not available (%s).\n"
                     "Run with --headless to play without a window.\n",
                     error.c_str());
        return GameCommandLine::kNoDisplayExitCode;
    }
    int code = 0;
    {
        engine::World world(replaying ? run.ReplayWorldOptions()
                                      : engine::WorldOptions{options.seed, options.contentDir, options.dataDir});
        if (!backend->Open(world, desktop, error)) {
            std::fprintf(stderr,
                         "hollowtail: cannot open a window: %s\n"
                         "No display? Run with --headless to play without one.\n",
                         error.c_str());
            return GameCommandLine::kNoDisplayExitCode;
        }
        // The backend has installed the devices as the input; these replace them.
        if (replaying) {
            run.BeginReplay(world);
            std::fprintf(stderr,
                         "hollowtail: replaying in a window, where frames take the display's time; the end "
                         "digest matches only when they do (replay with --headless to check a recording)\n");
        } else {
            if (options.autoplay) world.GetSystem<engine::Input>().SetSource(std::make_unique<Autoplayer>(world));
            // Comes after the autoplayer so that a supplied source replaces it when both are
            // given, the same precedence as in RunHeadless.
            if (options.inputSource) world.GetSystem<engine::Input>().SetSource(options.inputSource(world));
            // Must come before StartGame, because it captures the start state. Unlike a headless
            // run, a window without --record does not get the simulated clock.
            if (!options.record.empty()) run.BeginRecording(world);
        }
        StartGame(world, replaying ? run.ReplayWorldScene() : options.scene);
        code = backend->Run();
        // Needs the world alive: it reads the screen size, seed and frame count from it.
        if (!replaying && !options.record.empty()) run.FinishRecording(world);
        // The backend is declared outside this block and would outlive the world; it is released
        // here while the world it was opened on still exists.
        backend.reset();
    }
    if (replaying) {
        // Called after the block has destroyed the world. A failed replay's code takes the place
        // of the backend's.
        const int replayCode = run.FinishReplay();
        if (replayCode != 0) return replayCode;
    }
    return code;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app;
    GameCommandLine::Describe(app, options);
    // This macro returns from main by itself on a parse error, and also after --help or --version.
    CLI11_PARSE(app, argc, argv);
    GameCommandLine::Complete(app, options);
    // A folder named on the command line wins. If no installed one is found the value stays empty.
    if (options.contentDir.empty()) options.contentDir = InstallLayout::ContentDir(InstallLayout::Program());
    if (!options.inputScript.empty()) {
        try {
            // Loaded here so that a bad script ends the program before a world is made. Scheduling
            // has to wait for the world, whose screen it needs.
            auto steps = engine::InputScript::Load(options.inputScript);
            // The steps are captured by value, because the function is copied along with the
            // options and is called after this scope has ended.
            options.inputSource = [steps](engine::World& world) {
                auto scripted = std::make_unique<engine::ScriptedInput>();
                engine::InputScript::Schedule(steps, *scripted, world.GetSystem<engine::Screen>());
                return std::unique_ptr<engine::IInputSource>(std::move(scripted));
            };
        } catch (const engine::InputScriptError& e) {
            std::fprintf(stderr, "hollowtail: %s\n", e.what());
            return 2;
        }
    }
#ifdef HT_HAVE_DESKTOP
    // Only checked where a window is possible; without the desktop backend the run is headless in
    // any case.
    if (!options.headless && (options.days || !options.summaryJson.empty())) {
        std::fprintf(stderr, "hollowtail: --days and --summary-json are for headless runs (add --headless)\n");
        return 2;
    }
#endif

    try {
#ifdef HT_HAVE_DESKTOP
        if (!options.headless) return RunDesktop(options);
#else
        if (!options.headless) {
            std::fprintf(stderr,
                         "This build has no desktop window; running headless (use --headless to "
                         "silence this note).\n");
        }
#endif
        // Without the desktop backend the flag may still be false here, and a recording stores it
        // in its "window" field.
        options.headless = true;
        return GameRun(options).Run();
    } catch (const engine::RecordingError& e) {
        // GameRun::Run turns these errors into an exit code itself; this handler serves the
        // windowed path, which calls the recording steps directly.
        std::fprintf(stderr, "hollowtail: %s\n", e.what());
        return GameRun::kBadRecording;
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "hollowtail: content error: %s\n", e.what());
        return GameCommandLine::kContentErrorExitCode;
    } catch (const std::exception& e) {
        // Comes last so that the handlers above keep their own exit codes.
        std::fprintf(stderr, "hollowtail: %s\n", e.what());
        return 1;
    }
}
