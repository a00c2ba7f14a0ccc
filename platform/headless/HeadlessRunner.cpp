/*
 * Steps the world in a loop until a quit request or a limit ends it, calling the hooks around each
 * step, then sends the quit notification.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"

namespace platform {

std::int64_t HeadlessRunner::Run(const HeadlessLimits& limits, const HeadlessHooks& hooks) {
    std::int64_t frames = 0;
    double elapsed = 0;
    auto done = [&] {
        if (world_.application().quitRequested()) return true;
        if (limits.frames && frames >= *limits.frames) return true;
        // The slack absorbs rounding: sixty steps of 1/60 may add up to just under 1, which would
        // otherwise cost an extra frame.
        if (limits.seconds && elapsed + 1e-9 >= *limits.seconds) return true;
        return !limits.frames && !limits.seconds && frames > 0;  // no limit: one frame
    };
    while (!done()) {
        const std::int64_t next = world_.time().frameCount() + 1;
        const double seconds = hooks.frameSeconds ? hooks.frameSeconds(next) : limits.frameSeconds;
        if (hooks.beforeFrame) hooks.beforeFrame(next);
        world_.Step(seconds);
        elapsed += seconds;
        ++frames;
        if (hooks.afterFrame) hooks.afterFrame(frames);
    }
    world_.application().NotifyQuit();
    return frames;
}

}  // namespace platform
