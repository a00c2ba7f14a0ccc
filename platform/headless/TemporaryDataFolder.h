#pragma once

#include <string>

namespace platform {

// A data folder "files" inside a new temporary directory, which goes with it (whatever was
// written there) when this is destroyed.
class TemporaryDataFolder {
public:
    // Throws engine::RecordingError if the directory cannot be made.
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    // The folder's path (absent until something makes it); the files beside it lie in the
    // same temporary directory.
    const std::string& path() const { return folder_; }

private:
    std::string root_;
    std::string folder_;
};

}  // namespace platform
