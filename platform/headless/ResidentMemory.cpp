/*
 * Reads single memory figures by scanning the process's status file line by line for a key.
 */
#include "platform/headless/ResidentMemory.h"

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::int64_t StatusKiB(const char* key) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    std::int64_t value = 0;
    const std::size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, status)) {
        // The colon must follow at once, so a key that merely begins a longer one does not match.
        // sscanf then skips the blanks and stops before the unit.
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            long long kib = 0;
            if (std::sscanf(line + keyLength + 1, "%lld", &kib) == 1) value = kib;
            break;
        }
    }
    std::fclose(status);
    return value;
}

}  // namespace

std::int64_t ResidentMemory::CurrentKiB() { return StatusKiB("VmRSS"); }

std::int64_t ResidentMemory::PeakKiB() { return StatusKiB("VmHWM"); }

}  // namespace platform
