// hollowtail: the game. Runs headless (fixed frame time, as fast as the CPU allows) with
// --headless; the desktop window comes with the desktop backend.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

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
    double frameTime = 1.0 / 60.0;
};

int RunHeadless(const Options& options) {
    engine::World world(engine::WorldOptions{options.seed, options.contentDir, options.dataDir});
    world.application().SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
    StartGame(world);
    platform::HeadlessLimits limits{options.frames, options.seconds, options.frameTime};
    if (!limits.frames && !limits.seconds) limits.seconds = 10.0;
    std::int64_t frames = platform::HeadlessRunner(world).Run(limits);
    engine::Debug::Log("Ran " + std::to_string(frames) + " frames, " +
                       std::to_string(world.time().realtimeSinceStartup()) + " s of game time");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Hollowtail " + engine::Application::version() +
                 ": a squirrel's life in the forest, through summer and winter."};
    app.add_flag("--headless", options.headless,
                 "Run without a window, with a fixed frame time, as fast as the CPU allows");
    auto* seconds = app.add_option("--seconds", options.seconds, "Headless: stop after this much game time")
                        ->check(CLI::PositiveNumber);
    app.add_option("--frames", options.frames, "Headless: stop after this many frames")
        ->check(CLI::PositiveNumber)
        ->excludes(seconds);
    app.add_option("--seed", options.seed, "Seed of the random generator (default 0)");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saves and preferences (default $XDG_DATA_HOME/hollowtail/files)");
    app.add_option("--content-dir", options.contentDir, "Folder with the game's content")
        ->check(CLI::ExistingDirectory);
    app.add_option("--frame-time", options.frameTime, "Headless: seconds per frame (default 1/60)")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    if (!options.headless) {
        std::fprintf(stderr,
                     "This build has no desktop window yet; running headless (use --headless to "
                     "silence this note).\n");
    }
    try {
        return RunHeadless(options);
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "hollowtail: content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hollowtail: %s\n", e.what());
        return 1;
    }
}
