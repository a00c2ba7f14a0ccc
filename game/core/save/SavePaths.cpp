/*
 * Builds the save files' path strings: File joins folder and name exactly as given, and the other
 * functions forward to the engine's naming helpers, so that saves and the engine's file code share
 * one naming rule.
 */
#include "game/core/save/SavePaths.h"

#include "engine/io/AsideName.h"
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

std::string SavePaths::Aside(std::string_view path, std::string_view tag, const engine::DateTime& when, int attempt) {
    return engine::AsideName::Of(path, tag, when, attempt);
}
