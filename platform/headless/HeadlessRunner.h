#pragma once

#include <cstdint>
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

// Steps a world with a fixed frame time as fast as the CPU allows, until the limit is
// reached or the game asks to quit, then delivers the quit notification as a player's
// application would. Returns the number of frames run.
class HeadlessRunner {
public:
    explicit HeadlessRunner(engine::World& world) : world_(world) {}
    std::int64_t Run(const HeadlessLimits& limits);

private:
    engine::World& world_;
};

}  // namespace platform
