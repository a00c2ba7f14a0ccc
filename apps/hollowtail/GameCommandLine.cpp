/*
 * Registers the game's options with CLI11, bound to fields of GameOptions, and states in the same
 * place which of them may not be combined. Parsing has to happen between the two calls: Describe
 * sets up the app, the caller parses, and Complete then derives what only the parse result can
 * tell. Option pointers are kept in locals where a later excludes or needs refers to them.
 */
#include "apps/hollowtail/GameCommandLine.h"

#include <regex>

#include "engine/app/Application.h"

namespace {

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  the run ended (and a replay's end digest matched)\n"
    "  1  an unexpected error\n"
    "  2  a usage error, or a recording that cannot be used\n"
    "  3  the content folder holds a broken or missing file\n"
    "  4  no window could be opened (no display, or the desktop backend is missing)\n"
    "  5  the recording was made by another build (see --replay-any-build)\n"
    "  6  the replay's end digest differs from the recorded one";

}  // namespace

bool GameCommandLine::ParseWindowSize(const std::string& text, int& width, int& height) {
    std::smatch m;
    static const std::regex kSize("([0-9]{2,5})x([0-9]{2,5})");
    // regex_match demands the whole text, so 1280x720 gives 1280 and 720, while 1280x720p,
    // 1280X720 and 5x720 fail. At most five digits keep stoi in range (99999 at the top). On
    // failure width and height stay as they were.
    if (!std::regex_match(text, m, kSize)) return false;
    width = std::stoi(m[1]);
    height = std::stoi(m[2]);
    return true;
}

void GameCommandLine::Describe(CLI::App& app, GameOptions& options) {
    app.description("Hollowtail " + engine::Application::version() +
                    ": a squirrel's life in the forest, through summer and winter.");
    app.footer(kExitCodes);
    app.set_version_flag("--version", "hollowtail " + engine::Application::version(), "Print the version and exit");
    app.add_flag("--headless", options.headless,
                 "Run without a window, with a fixed frame time, as fast as the CPU allows");
    auto* seconds = app.add_option("--seconds", options.seconds,
                                   "Stop after this much time (headless: game time; window: wall clock)")
                        ->check(CLI::PositiveNumber);
    // Seconds, frames and days are three ways to end a run, so each pair is shut out: frames
    // excludes seconds, and days excludes both. CLI11 applies an exclusion in both directions, so
    // stating it once is enough.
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
    // Only options registered so far can be excluded here; those for seed, scene and frame time
    // follow below, once their pointers exist.
    auto* replay =
        app.add_option("--replay", options.replay,
                       "Play a recording back from its start state (in a fresh data folder) and compare the end digest")
            ->check(CLI::ExistingFile)
            ->excludes(record)
            ->excludes(autoplay)
            ->excludes(days)
            ->excludes(frames)
            ->excludes(seconds);
    // Given without --replay, this flag is a usage error because of needs.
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
    app.add_option("--content-dir", options.contentDir,
                   "Folder with the game's content (default: the installed share/hollowtail, or the "
                   "checkout's content/ for a program in its build folder)")
        ->check(CLI::ExistingDirectory);
    auto* frameTime = app.add_option("--frame-time", options.frameTime,
                                     "Seconds per frame (headless: default 1/60; window: instead of the wall clock's)")
                          ->check(CLI::PositiveNumber);
    // A script, the autoplayer and a replay each supply the run's input, so a script cannot be
    // combined with the other two.
    app.add_option("--input", options.inputScript,
                   "Play this input script (lines of FRAME key|hold|release BUTTON, FRAME axis NAME "
                   "VALUE, FRAME click X Y) instead of the devices")
        ->check(CLI::ExistingFile)
        ->excludes(autoplay)
        ->excludes(replay);
    // A replay takes these from its recording.
    replay->excludes(seed)->excludes(scene)->excludes(frameTime);
#ifdef HT_HAVE_DESKTOP
    // The window options are registered only where HT_HAVE_DESKTOP is defined; other builds do not
    // list them in --help.
    auto* fullscreen = app.add_flag("--fullscreen", options.fullscreen, "Window: fill the screen");
    app.add_option("--windowed", options.windowed, "Window: its size, e.g. 1280x720 (the default)")
        ->check([](const std::string& text) {
            // The numbers are dropped, because a CLI11 check only reports: an empty string means
            // the value is accepted, other text is the error message. So 1280x720 passes and "big"
            // is refused.
            int width = 0, height = 0;
            return ParseWindowSize(text, width, height) ? std::string() : "expected WIDTHxHEIGHT";
        })
        ->excludes(fullscreen);
    app.add_option("--screenshot", options.screenshot,
                   "Window: write the last frame as a PNG (with --frames N: after frame N), then quit");
    app.add_flag("--no-vsync", options.noVsync, "Window: do not wait for the display's refresh");
#endif
}

void GameCommandLine::Complete(const CLI::App& app, GameOptions& options) {
    // This asks whether the option was given, not what its value is, so --frame-time with a value
    // equal to the default still counts as fixed. Before parsing the count is 0, hence the call
    // order.
    options.fixedFrameTime = app.get_option("--frame-time")->count() > 0;
}
