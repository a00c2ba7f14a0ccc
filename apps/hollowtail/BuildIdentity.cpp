/*
 * Names the running build by version and executable hash, and shortens such a name for messages.
 */
#include "apps/hollowtail/BuildIdentity.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/io/Sha256.h"

const std::string& BuildIdentity::Current() {
    static const std::string identity = [] {
        std::string hash = "unknown";
        try {
            hash = engine::Sha256::Hex(engine::Sha256::OfFile("/proc/self/exe"));
        } catch (const std::exception&) {
        }
        // Worked out once, on the first call.
        return engine::Application::version() + " sha256:" + hash;
    }();
    return identity;
}

std::string BuildIdentity::Short(const std::string& identity) {
    // An identity without the marker, such as "(none)", comes back whole.
    const std::size_t at = identity.find("sha256:");
    if (at == std::string::npos) return identity;
    // The 7 is the length of "sha256:"; "1.0 sha256:" plus 64 digits is cut at 4 + 7 + 12 = 23
    // characters.
    return identity.substr(0, at + 7 + std::min<std::size_t>(12, identity.size() - at - 7));
}
