#pragma once

#include <cstdint>

namespace platform {

// This process's memory as the system counts it (Linux: /proc/self/status); 0 where it
// cannot be read.
class ResidentMemory {
public:
    // Resident set size now, in KiB.
    static std::int64_t CurrentKiB();
    // The largest resident set size so far, in KiB.
    static std::int64_t PeakKiB();
};

}  // namespace platform
