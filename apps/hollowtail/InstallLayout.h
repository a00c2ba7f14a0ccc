#pragma once

#include <filesystem>
#include <string>

// Where the parts of an installed game lie, relative to its program: the content under
// HT_INSTALL_CONTENT_REL (share/hollowtail beside bin/) and the desktop module under
// HT_INSTALL_MODULE_REL. A program run from its build folder finds neither and keeps the
// checkout's content and the module next to it.
class InstallLayout {
public:
    // The content and module folders relative to the program's folder, as configured.
    static const char* const kContentRel;
    static const char* const kModuleRel;

    // The running program (/proc/self/exe); empty when it cannot be read.
    static std::filesystem::path Program();

    // The installed content folder for `program`, or empty when there is none (the engine
    // then uses the build's content folder).
    static std::string ContentDir(const std::filesystem::path& program);

    // The desktop module next to `program` if it is there, else in the installed module folder.
    static std::string DesktopModule(const std::filesystem::path& program, const std::string& moduleName);
};
