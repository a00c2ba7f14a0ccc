/*
 * Exports an unmangled factory; the caller owns the platform it returns.
 */
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/IDesktopPlatform.h"

extern "C" __attribute__((visibility("default"))) platform::IDesktopPlatform* ht_create_desktop_platform() {
    return new platform::DesktopPlatform();
}
