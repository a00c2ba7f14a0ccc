#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class World;
}

namespace platform {

struct HeadlessLimits {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // of unscaled time
    double frameSeconds = 1.0 / 60.0;
};

// What a caller does around the frames. Every hook may be empty.
struct HeadlessHooks {
    // The length of frame `frame` (the world's frame count once it runs, first frame 1);
    // empty: the limits' frameSeconds.
    std::function<double(std::int64_t frame)> frameSeconds;
    // Before frame `frame` is stepped (a replay sets the screen size here).
    std::function<void(std::int64_t frame)> beforeFrame;
    // After each frame, with the number of frames run so far.
    std::function<void(std::int64_t frames)> afterFrame;
};

// Steps a world with a fixed frame time as fast as the CPU allows, until the limit is
// reached or the game asks to quit, then delivers the quit notification as a player's
// application would. Returns the number of frames run.
class HeadlessRunner {
public:
    // Keeps a reference to `world`, which must outlive the runner.
    explicit HeadlessRunner(engine::World& world) : world_(world) {}
    // An exception from a hook or from a frame passes through (components' own are caught
    // and logged by the world).
    std::int64_t Run(const HeadlessLimits& limits, const HeadlessHooks& hooks = {});

private:
    engine::World& world_;
};

}  // namespace platform
