/*
 * Builds the save file names by plain string joining, leaving the temporary and directory rules to
 * DurableFiles.
 */
#include "game/core/save/SavePaths.h"

#include <cstdio>

#include "engine/io/DurableFiles.h"

std::string SavePaths::File(std::string_view folder, std::string_view fileName) {
    std::string path;
    path.reserve(folder.size() + fileName.size());
    path.append(folder);
    path.append(fileName);
    return path;
}

std::string SavePaths::Temporary(std::string_view path) { return engine::DurableFiles::TemporaryOf(path); }

std::string SavePaths::DirectoryOf(std::string_view path) { return engine::DurableFiles::DirectoryOf(path); }

// Fields are zero-padded, so names with the same tag sort by time: 7:08:09 becomes 070809. A first
// attempt gets no number; the second ends in "-2".
std::string SavePaths::Aside(std::string_view path, std::string_view tag, const engine::DateTime& when, int attempt) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.year, when.month, when.day, when.hour,
                  when.minute, when.second);
    std::string aside = std::string(path) + "." + std::string(tag) + "-" + stamp;
    if (attempt > 1) aside += "-" + std::to_string(attempt);
    return aside;
}
