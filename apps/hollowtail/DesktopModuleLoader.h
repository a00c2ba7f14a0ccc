#pragma once

#include <memory>
#include <string>

#include "platform/desktop/IDesktopPlatform.h"

// Loads the desktop backend (libht_desktop.so, next to this program, in the installed
// module folder, or named by $HT_DESKTOP_MODULE) only when a window is wanted, so that headless runs never load SDL or
// OpenGL. The module stays loaded for the rest of the process.
class DesktopModuleLoader {
public:
    static constexpr const char* kModuleName = "libht_desktop.so";

    // Null with the reason when the module is missing or broken.
    static std::unique_ptr<platform::IDesktopPlatform> Load(std::string& error);
    static std::string ModulePath();
};
