/*
 * Works out the module's path, opens it and calls its factory function; if opening or the symbol
 * lookup fails, the caller gets null and a reason.
 */
#include "apps/hollowtail/DesktopModuleLoader.h"

#include <dlfcn.h>

#include <cstdlib>

#include "apps/hollowtail/InstallLayout.h"

std::string DesktopModuleLoader::ModulePath() {
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("HT_DESKTOP_MODULE"); path && *path) return path;
    return InstallLayout::DesktopModule(InstallLayout::Program(), kModuleName);
}

std::unique_ptr<platform::IDesktopPlatform> DesktopModuleLoader::Load(std::string& error) {
    const std::string path = ModulePath();
    // RTLD_NOW resolves the module's symbols at once, so a missing function fails here with a
    // message, not later at a call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = dlerror();
        return nullptr;
    }
    using Factory = platform::IDesktopPlatform* (*)();
    auto factory = reinterpret_cast<Factory>(dlsym(module, "ht_create_desktop_platform"));
    if (!factory) {
        error = path + " has no desktop entry point";
        return nullptr;
    }
    return std::unique_ptr<platform::IDesktopPlatform>(factory());
}
