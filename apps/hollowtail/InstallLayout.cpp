/*
 * Finds the content folder and desktop module from the running program's path. A failed lookup
 * gives an empty result or a fallback path, not an exception.
 */
#include "apps/hollowtail/InstallLayout.h"

#include <system_error>

#ifndef HT_INSTALL_CONTENT_REL
#define HT_INSTALL_CONTENT_REL "../share/hollowtail"
#endif
#ifndef HT_INSTALL_MODULE_REL
#define HT_INSTALL_MODULE_REL "../lib/hollowtail"
#endif

namespace fs = std::filesystem;

const char* const InstallLayout::kContentRel = HT_INSTALL_CONTENT_REL;
const char* const InstallLayout::kModuleRel = HT_INSTALL_MODULE_REL;

fs::path InstallLayout::Program() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

std::string InstallLayout::ContentDir(const fs::path& program) {
    if (program.empty()) return {};
    // With the default setting, /usr/bin/hollowtail gives /usr/bin/../share/hollowtail, normalised
    // to /usr/share/hollowtail.
    const fs::path content = (program.parent_path() / kContentRel).lexically_normal();
    std::error_code ec;
    // The build list marks a content folder; a stray share/hollowtail without it is not one.
    if (!fs::is_regular_file(content / "build.json", ec)) return {};
    return content.string();
}

std::string InstallLayout::DesktopModule(const fs::path& program, const std::string& moduleName) {
    if (program.empty()) return moduleName;
    const fs::path beside = program.parent_path() / moduleName;
    std::error_code ec;
    // A module beside the program wins over an installed one. The installed path is returned
    // unchecked, so loading it may still fail.
    if (fs::exists(beside, ec)) return beside.string();
    return (program.parent_path() / kModuleRel / moduleName).lexically_normal().string();
}
