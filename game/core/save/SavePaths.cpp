#include "game/core/save/SavePaths.h"

std::string SavePaths::File(std::string_view folder, std::string_view fileName) {
    std::string path;
    path.reserve(folder.size() + fileName.size());
    path.append(folder);
    path.append(fileName);
    return path;
}

std::string SavePaths::Temporary(std::string_view path) { return std::string(path) + ".tmp"; }

std::string SavePaths::DirectoryOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}
