// hollowtail: the game. Opens a window through the desktop backend, or runs headless (fixed
// frame time, as fast as the CPU allows) with --headless.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <regex>
#include <string>

#include "apps/hollowtail/DesktopModuleLoader.h"
#include "apps/hollowtail/GameRun.h"
#include "apps/hollowtail/ProgressLine.h"
#include "engine/app/Application.h"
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

struct Options : RunOptions {
    std::string inputScript;
    bool fixedFrameTime = false;  // --frame-time given
    bool fullscreen = false;
    std::string windowed;
    std::string screenshot;
    bool noVsync = false;
};

constexpr int kNoDisplayExitCode = 4;

#ifdef HT_HAVE_DESKTOP
bool ParseWindowSize(const std::string& text, platform::DesktopOptions& out) {
    std::smatch m;
    static const std::regex kSize("([0-9]{2,5})x([0-9]{2,5})");
    if (!std::regex_match(text, m, kSize)) return false;
    out.width = std::stoi(m[1]);
    out.height = std::stoi(m[2]);
    return true;
}

int RunDesktop(const Options& options) {
    engine::StopSignals stopSignals;  // from the start: see GameRun::Run
    platform::DesktopOptions desktop;
    if (!options.windowed.empty()) ParseWindowSize(options.windowed, desktop);
    desktop.fullscreen = options.fullscreen;
    desktop.vsync = !options.noVsync && options.screenshot.empty();
    desktop.frames = options.frames;
    desktop.seconds = options.seconds;
    desktop.screenshotPath = options.screenshot;
    if (options.fixedFrameTime) desktop.fixedFrameSeconds = options.frameTime;

    GameRun run(options);
    const bool replaying = !options.replay.empty();
    if (replaying) {
        if (const int code = run.PrepareReplay()) return code;
        desktop.frames = run.replayFrames();
    }
    std::string error;
    std::unique_ptr<platform::IDesktopPlatform> backend = DesktopModuleLoader::Load(error);
    if (!backend) {
        std::fprintf(stderr,
                     "hollowtail: the desktop backend is not available (%s).\n"
                     "Run with --headless to play without a window.\n",
                     error.c_str());
        return kNoDisplayExitCode;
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
            return kNoDisplayExitCode;
        }
        // The backend has installed the devices as the input; these replace them.
        if (replaying) {
            run.BeginReplay(world);
            std::fprintf(stderr,
                         "hollowtail: replaying in a window, where frames take the display's time; the end "
                         "digest matches only when they do (replay with --headless to check a recording)\n");
        } else {
            if (options.autoplay) world.GetSystem<engine::Input>().SetSource(std::make_unique<Autoplayer>(world));
            if (options.inputSource) world.GetSystem<engine::Input>().SetSource(options.inputSource(world));
            if (!options.record.empty()) run.BeginRecording(world);
        }
        StartGame(world, replaying ? run.ReplayWorldScene() : options.scene);
        code = backend->Run();
        if (!replaying && !options.record.empty()) run.FinishRecording(world);
        backend.reset();
    }
    if (replaying) {
        const int replayCode = run.FinishReplay();
        if (replayCode != 0) return replayCode;
    }
    return code;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Hollowtail " + engine::Application::version() +
                 ": a squirrel's life in the forest, through summer and winter."};
    app.add_flag("--headless", options.headless,
                 "Run without a window, with a fixed frame time, as fast as the CPU allows");
    auto* seconds = app.add_option("--seconds", options.seconds,
                                   "Stop after this much time (headless: game time; window: wall clock)")
                        ->check(CLI::PositiveNumber);
    auto* frames = app.add_option("--frames", options.frames, "Stop after this many frames")
                       ->check(CLI::PositiveNumber)
                       ->excludes(seconds);
    auto* days = app.add_option("--days", options.days,
                                "Stop after this many simulated days; a simulated day is one hour of game time "
                                "(216,000 frames at the default 1/60 s frame time)")
                     ->check(CLI::PositiveNumber)
                     ->excludes(seconds)
                     ->excludes(frames);
    auto* autoplay = app.add_flag("--autoplay", options.autoplay,
                                  "Let the autoplayer play (in a window, or headless as fast as the CPU allows)");
    auto* record = app.add_option("--record", options.record,
                                  "Write a recording of the run: its settings, start state, input and end digest");
    auto* replay =
        app.add_option("--replay", options.replay,
                       "Play a recording back from its start state (in a fresh data folder) and compare the end digest")
            ->check(CLI::ExistingFile)
            ->excludes(record)
            ->excludes(autoplay)
            ->excludes(days)
            ->excludes(frames)
            ->excludes(seconds);
    app.add_flag("--replay-any-build", options.replayAnyBuild,
                 "Replay a recording made by another build (the end may differ)")
        ->needs(replay);
    app.add_option("--summary-json", options.summaryJson, "Write the run summary as JSON to this file");
    auto* seed = app.add_option("--seed", options.seed, "Seed of the random generator (default 0)");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saves and preferences (default $XDG_DATA_HOME/hollowtail/files)");
    auto* scene =
        app.add_option("--scene", options.scene,
                       "Go from the title scene straight into this game scene (e.g. Main, Winter or TestForest)");
    app.add_option("--content-dir", options.contentDir, "Folder with the game's content")
        ->check(CLI::ExistingDirectory);
    auto* frameTime = app.add_option("--frame-time", options.frameTime,
                                     "Seconds per frame (headless: default 1/60; window: instead of the wall clock's)")
                          ->check(CLI::PositiveNumber);
    auto* input = app.add_option("--input", options.inputScript,
                                 "Play this input script (lines of FRAME key|hold|release BUTTON, FRAME axis NAME "
                                 "VALUE, FRAME click X Y) instead of the devices")
                      ->check(CLI::ExistingFile)
                      ->excludes(autoplay)
                      ->excludes(replay);
    // A replay takes these from its recording.
    replay->excludes(seed)->excludes(scene)->excludes(frameTime);
#ifdef HT_HAVE_DESKTOP
    auto* fullscreen = app.add_flag("--fullscreen", options.fullscreen, "Window: fill the screen");
    app.add_option("--windowed", options.windowed, "Window: its size, e.g. 1280x720 (the default)")
        ->check([](const std::string& text) {
            platform::DesktopOptions size;
            return ParseWindowSize(text, size) ? std::string() : "expected WIDTHxHEIGHT";
        })
        ->excludes(fullscreen);
    app.add_option("--screenshot", options.screenshot,
                   "Window: write the last frame as a PNG (with --frames N: after frame N), then quit");
    app.add_flag("--no-vsync", options.noVsync, "Window: do not wait for the display's refresh");
#endif
    CLI11_PARSE(app, argc, argv);
    options.fixedFrameTime = frameTime->count() > 0;
    if (input->count() > 0) {
        try {
            auto steps = engine::InputScript::Load(options.inputScript);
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
        options.headless = true;
        return GameRun(options).Run();
    } catch (const engine::RecordingError& e) {
        std::fprintf(stderr, "hollowtail: %s\n", e.what());
        return GameRun::kBadRecording;
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "hollowtail: content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hollowtail: %s\n", e.what());
        return 1;
    }
}
