/*
 * Saves and restores the files a recorded run starts from. Capture reads them into memory, and
 * Restore writes such a list to a place that IsFresh accepts. Both treat names inside the folder
 * apart from the fixed besideNames_ next to it, and failures of the file layer reach the caller as
 * RecordingError.
 */
#include "platform/headless/DataFolderState.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"

namespace platform {
namespace fs = std::filesystem;

using engine::RecordedFile;
using engine::RecordingError;

bool DataFolderState::AllowedBeside(const std::string& name) const {
    return std::find(besideNames_.begin(), besideNames_.end(), name) != besideNames_.end();
}

std::vector<RecordedFile> DataFolderState::Capture(const std::string& folder) const {
    std::vector<RecordedFile> out;
    const engine::DurableFiles& files = engine::DurableFiles::Durable();
    auto read = [&](RecordedFile::Place place, std::string name, const std::string& path) {
        try {
            out.push_back({place, std::move(name), files.ReadAll(path, engine::InputRecording::kMaxStartFileBytes)});
        } catch (const engine::FileError& e) {
            throw RecordingError(std::string("cannot record the start state: ") + e.what());
        }
    };
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        std::vector<std::pair<std::string, std::string>> inside;
        for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            // is_regular_file follows links, so links need their own test to be left out.
            if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
            inside.emplace_back(fs::relative(it->path(), folder, ec).generic_string(), it->path().string());
        }
        if (ec) throw RecordingError("cannot list the data folder " + folder + ": " + ec.message());
        // Directory iteration has no fixed order; sorting by relative name makes equal folders
        // give equal recordings.
        std::sort(inside.begin(), inside.end());
        for (auto& [name, path] : inside) read(RecordedFile::Place::Inside, name, path);
    }
    for (const std::string& name : besideNames_) {
        // The name is appended to the path as text: "/data/files" with ".bak" gives
        // "/data/files.bak". A folder ending in a slash would put the file inside instead.
        const std::string path = folder + name;
        if (fs::is_regular_file(path, ec)) read(RecordedFile::Place::Beside, name, path);
    }
    return out;
}

bool DataFolderState::IsFresh(const std::string& folder) const {
    std::error_code ec;
    if (fs::exists(folder, ec)) {
        // A path that is not a directory, or a folder that cannot be listed, counts as not fresh.
        if (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec) || ec) return false;
    }
    for (const std::string& name : besideNames_) {
        // symlink_status does not follow links, so even a dangling link counts as a file already
        // there.
        if (fs::exists(fs::symlink_status(folder + name, ec))) return false;
    }
    return true;
}

void DataFolderState::Restore(const std::string& folder, const std::vector<RecordedFile>& files) const {
    // Every name is checked before the first write, so a bad one leaves the disk untouched.
    for (const RecordedFile& f : files) {
        if (!engine::InputRecording::SafeName(f) || (f.place == RecordedFile::Place::Beside && !AllowedBeside(f.name)))
            throw RecordingError("the recording's start file \"" + f.name + "\" would land outside the data folder");
    }
    if (!IsFresh(folder))
        throw RecordingError("the data folder " + folder + " is not empty: a replay never overwrites saves");
    const engine::DurableFiles& disk = engine::DurableFiles::Durable();
    try {
        disk.CreateDirectories(folder);
        for (const RecordedFile& f : files) {
            const std::string path =
                f.place == RecordedFile::Place::Beside ? folder + f.name : (fs::path(folder) / f.name).string();
            if (f.place == RecordedFile::Place::Inside) disk.CreateDirectories(fs::path(path).parent_path().string());
            disk.WriteFile(path, f.bytes);
        }
    } catch (const engine::FileError& e) {
        throw RecordingError(std::string("cannot restore the start state: ") + e.what());
    }
}

// Creates only the outer directory. The returned "files" path does not exist yet, which IsFresh
// accepts and Restore then creates; files beside it also land in the temporary directory.
std::string DataFolderState::MakeTemporaryFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "hollowtail-replay-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw RecordingError("cannot make a temporary folder under " + base.string());
    return (fs::path(pattern) / "files").string();
}

}  // namespace platform
