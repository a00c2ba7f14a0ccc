#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// How the desktop backend runs the game.
struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;       // stop after this much wall-clock time
    std::string screenshotPath;          // written after the last frame
    // Each frame steps the game by this much instead of the wall clock's time: a window run
    // then plays as a headless one does, the same at every speed of drawing.
    std::optional<double> fixedFrameSeconds;
};

}  // namespace platform
