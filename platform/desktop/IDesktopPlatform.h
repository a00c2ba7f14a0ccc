#pragma once

#include <string>

#include "platform/desktop/DesktopOptions.h"

namespace engine {
class World;
}

namespace platform {

// The desktop backend as the game program sees it: no SDL or OpenGL types, so that the
// program can load the backend's module only when a window is wanted.
class IDesktopPlatform {
public:
    virtual ~IDesktopPlatform() = default;
    // Opens the window and installs sound and input into the world. False, with the reason,
    // when there is no display or no OpenGL 3.3.
    virtual bool Open(engine::World& world, const DesktopOptions& options, std::string& error) = 0;
    // Runs frames until the game quits, the window closes, SIGTERM or a limit; then the quit
    // notification. Returns the process exit code.
    virtual int Run() = 0;
};

}  // namespace platform

// The module's one entry point; the caller owns the result.
extern "C" platform::IDesktopPlatform* ht_create_desktop_platform();
