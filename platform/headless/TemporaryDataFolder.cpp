/*
 * Makes a uniquely named directory under the system's temporary path, or /tmp if that lookup
 * fails, and deletes the whole tree on destruction.
 */
#include "platform/headless/TemporaryDataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/input/InputRecording.h"

namespace platform {
namespace fs = std::filesystem;

TemporaryDataFolder::TemporaryDataFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "hollowtail-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw engine::RecordingError("cannot make a temporary folder under " + base.string());
    root_ = pattern;
    folder_ = (fs::path(root_) / "files").string();
}

TemporaryDataFolder::~TemporaryDataFolder() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

}  // namespace platform
