#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// An Xvfb server for drawing without a screen (tests, benchmarks). OnFirstFrame() does nothing
// when DISPLAY is already set; otherwise it starts Xvfb on a free display number, waits
// until it accepts clients (at most a few seconds) and sets DISPLAY. The server stops
// with this object.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False with the reason in [out] `error` when no display could be had.
    bool Launch(std::string& error);
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

}  // namespace platform
