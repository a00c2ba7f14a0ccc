#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "apps/hollowtail/RunOptions.h"

// The game's command line: one table of options that parses the arguments, prints --help
// and writes the manual page, so the three never differ.
struct GameOptions : RunOptions {
    std::string inputScript;
    bool fixedFrameTime = false;  // --frame-time given
    bool fullscreen = false;
    std::string windowed;
    std::string screenshot;
    bool noVsync = false;
};

class GameCommandLine {
public:
    static constexpr int kContentErrorExitCode = 3;
    static constexpr int kNoDisplayExitCode = 4;

    // Adds every option, --version and the exit codes' footer to `app`, writing into `options`.
    static void Describe(CLI::App& app, GameOptions& options);
    // What the parse of `app` implies beyond the options' own values.
    static void Complete(const CLI::App& app, GameOptions& options);
    // "WIDTHxHEIGHT" with 2 to 5 digits each.
    static bool ParseWindowSize(const std::string& text, int& width, int& height);
};
