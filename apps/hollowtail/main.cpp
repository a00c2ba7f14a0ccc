// hollowtail: the game. Opens a window through the desktop backend, or runs headless (fixed
// frame time, as fast as the CPU allows) with --headless.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <regex>
#include <string>

#include "apps/hollowtail/DesktopModuleLoader.h"
#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "game/core/GameComponents.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::uint32_t seed = 0;
    std::string dataDir;
    std::string contentDir;
    std::string scene;
    double frameTime = 1.0 / 60.0;
    bool fullscreen = false;
    std::string windowed;
    std::string screenshot;
    bool noVsync = false;
};

constexpr int kNoDisplayExitCode = 4;

int RunHeadless(const Options& options) {
    engine::World world(engine::WorldOptions{options.seed, options.contentDir, options.dataDir});
    world.application().SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
    StartGame(world, options.scene);
    platform::HeadlessLimits limits{options.frames, options.seconds, options.frameTime};
    if (!limits.frames && !limits.seconds) limits.seconds = 10.0;
    std::int64_t frames = platform::HeadlessRunner(world).Run(limits);
    engine::Debug::Log("Ran " + std::to_string(frames) + " frames, " + std::to_string(world.time().realTime()) +
                       " s of game time");
    return 0;
}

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
    platform::DesktopOptions desktop;
    if (!options.windowed.empty()) ParseWindowSize(options.windowed, desktop);
    desktop.fullscreen = options.fullscreen;
    desktop.vsync = !options.noVsync && options.screenshot.empty();
    desktop.frames = options.frames;
    desktop.seconds = options.seconds;
    desktop.screenshotPath = options.screenshot;

    std::string error;
    std::unique_ptr<platform::IDesktopPlatform> backend = DesktopModuleLoader::Load(error);
    if (!backend) {
        std::fprintf(stderr,
                     "hollowtail: the desktop backend is not available (%s).\n"
                     "Run with --headless to play without a window.\n",
                     error.c_str());
        return kNoDisplayExitCode;
    }
    engine::World world(engine::WorldOptions{options.seed, options.contentDir, options.dataDir});
    if (!backend->Open(world, desktop, error)) {
        std::fprintf(stderr,
                     "hollowtail: cannot open a window: %s\n"
                     "No display? Run with --headless to play without one.\n",
                     error.c_str());
        return kNoDisplayExitCode;
    }
    StartGame(world, options.scene);
    return backend->Run();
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
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::PositiveNumber)
        ->excludes(seconds);
    app.add_option("--seed", options.seed, "Seed of the random generator (default 0)");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saves and preferences (default $XDG_DATA_HOME/hollowtail/files)");
    app.add_option("--scene", options.scene,
                   "Go from the title scene straight into this game scene (e.g. Main, Winter or TestForest)");
    app.add_option("--content-dir", options.contentDir, "Folder with the game's content")
        ->check(CLI::ExistingDirectory);
    app.add_option("--frame-time", options.frameTime, "Headless: seconds per frame (default 1/60)")
        ->check(CLI::PositiveNumber);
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
        return RunHeadless(options);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "hollowtail: content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hollowtail: %s\n", e.what());
        return 1;
    }
}
