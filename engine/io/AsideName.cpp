/*
 * Builds names for files set aside, and finds the first attempt number whose names are all unused.
 */
#include "engine/io/AsideName.h"

#include <cstdio>

namespace engine {

std::string AsideName::Of(std::string_view path, std::string_view tag, const DateTime& when, int attempt) {
    char stamp[32];
    // Zero padding keeps the stamp at a fixed width, so names with the same path and tag sort by
    // time.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.year, when.month, when.day, when.hour,
                  when.minute, when.second);
    std::string aside = std::string(path) + "." + std::string(tag) + "-" + stamp;
    if (attempt > 1) aside += "-" + std::to_string(attempt);
    return aside;
}

int AsideName::FirstFree(std::span<const std::string> paths, std::string_view tag, const DateTime& when,
                         const std::function<bool(const std::string&)>& taken) {
    for (int attempt = 1;; ++attempt) {
        bool free = true;
        // One taken name rejects the attempt for the whole group. With no paths the answer is 1.
        for (const std::string& path : paths) free = free && !taken(Of(path, tag, when, attempt));
        if (free) return attempt;
    }
}

}  // namespace engine
