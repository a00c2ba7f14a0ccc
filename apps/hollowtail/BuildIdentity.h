#pragma once

#include <string>

// Which build is running: the version and the SHA-256 of the executable (/proc/self/exe).
// Recordings carry it, so that a replay by another build says so instead of diverging.
class BuildIdentity {
public:
    // "VERSION sha256:HEX"; the hash part is "unknown" where the executable cannot be read.
    static const std::string& Current();
    // The short form for messages: the version and the first 12 hex digits.
    static std::string Short(const std::string& identity);
};
