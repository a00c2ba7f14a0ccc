#pragma once

#include <string>
#include <vector>

#include "engine/input/InputRecording.h"

namespace platform {

// The files a run starts from: every regular file inside the data folder, and the named files
// beside it (the folder's path with the name appended, where the game keeps its saves).
class DataFolderState {
public:
    // `besideNames`: the names that may lie beside the folder.
    explicit DataFolderState(std::vector<std::string> besideNames) : besideNames_(std::move(besideNames)) {}

    // Reads what is there now (nothing for an absent folder). Throws engine::RecordingError
    // for a file it cannot read or one too large to record.
    std::vector<engine::RecordedFile> Capture(const std::string& folder) const;

    // True if the folder is absent or empty and none of the files beside it exist: a place a
    // restore may write without overwriting anyone's saves.
    bool IsFresh(const std::string& folder) const;

    // Writes `files` into a fresh folder (see IsFresh). Throws engine::RecordingError, before
    // writing anything, if the folder is not fresh or a name is unsafe or not an allowed
    // name beside the folder. The files are written to a new folder beside it first and moved
    // in when all are there, so that a restore that fails leaves the folder as it was.
    void Restore(const std::string& folder, const std::vector<engine::RecordedFile>& files) const;

private:
    bool AllowedBeside(const std::string& name) const;
    void MoveIn(const std::string& staging, const std::string& folder,
                const std::vector<engine::RecordedFile>& files) const;
    std::vector<std::string> besideNames_;
};

}  // namespace platform
