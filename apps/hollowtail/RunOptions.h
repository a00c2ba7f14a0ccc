#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class IInputSource;
class World;
}  // namespace engine

// How one run of the game goes: the command line's choices.
struct RunOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    std::optional<double> days;  // simulated days of one hour of game time each
    std::uint32_t seed = 0;
    std::string dataDir;
    std::string contentDir;
    std::string scene;
    double frameTime = 1.0 / 60.0;
    bool autoplay = false;
    std::string record;  // write a recording here
    std::string replay;  // play this recording back
    bool replayAnyBuild = false;
    std::string summaryJson;  // write the run summary here
    // The simulated clock's start (Unix seconds); empty: the wall clock at start.
    std::optional<std::int64_t> clockStart;
    // Tests: the input source to play with (instead of the autoplayer or none).
    std::function<std::unique_ptr<engine::IInputSource>(engine::World&)> inputSource;
};
