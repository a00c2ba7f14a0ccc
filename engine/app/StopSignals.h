#pragma once

#include <csignal>

namespace engine {

// Ctrl+C (SIGINT) and SIGTERM, while one of these lives, ask the game to quit as its own quit
// would; the runner looks at requested() after each frame. They are installed without
// SA_RESTART, so that a system call they interrupt (start-up stuck on a file) returns instead
// of waiting on; and a second signal of the same kind ends the process at once, for a game
// stuck where no frame comes. Instances nest: the outermost's end clears the request and the
// handlers that were there before come back.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool requested();

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace engine
