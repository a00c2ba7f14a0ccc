/*
 * Reads a data folder and its named neighbours into memory, and writes such a set back as a unit.
 * A restore checks names and freshness first, builds everything under a temporary sibling of the
 * folder, then renames it into place. Completed renames are logged, so a failure part way is
 * rolled back before the staged files are deleted. File errors inside these steps surface to the
 * caller as RecordingError.
 */
#include "platform/headless/DataFolderState.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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
            // is_regular_file follows links, so a link to a file would pass it; the second test is
            // what keeps links out.
            if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
            inside.emplace_back(fs::relative(it->path(), folder, ec).generic_string(), it->path().string());
        }
        if (ec) throw RecordingError("cannot list the data folder " + folder + ": " + ec.message());
        // Directory iteration has no defined order; sorting makes the same files give the same
        // list each time.
        std::sort(inside.begin(), inside.end());
        for (auto& [name, path] : inside) read(RecordedFile::Place::Inside, name, path);
    }
    // These are looked for even when the folder is absent, and follow the inside files in the
    // order of besideNames_.
    for (const std::string& name : besideNames_) {
        const std::string path = folder + name;
        if (fs::is_regular_file(path, ec)) read(RecordedFile::Place::Beside, name, path);
    }
    return out;
}

bool DataFolderState::IsFresh(const std::string& folder) const {
    std::error_code ec;
    if (fs::exists(folder, ec)) {
        // A non-directory in the folder's place, an entry in it or an error while looking at it
        // counts as not fresh.
        if (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec) || ec) return false;
    }
    for (const std::string& name : besideNames_) {
        // symlink_status looks at the link itself, so even a dangling link takes the name.
        if (fs::exists(fs::symlink_status(folder + name, ec))) return false;
    }
    return true;
}

namespace {

std::string PathIn(const std::string& folder, const RecordedFile& f) {
    // A beside name is appended without a separator: folder "data" and name ".bak" give
    // "data.bak", while an inside name gives "data/.bak". With the staging path as `folder`,
    // beside files therefore land next to the staging folder.
    return f.place == RecordedFile::Place::Beside ? folder + f.name : (fs::path(folder) / f.name).string();
}

// Renames done so far, undone in reverse if a later one fails.
class Moves {
public:
    void Move(const std::string& from, const std::string& to) {
        engine::DurableFiles::Durable().Rename(from, to);
        // Logged only once Rename has returned, so Undo never touches a move that threw.
        done_.emplace_back(from, to);
    }
    void Undo() {
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            // Errors are ignored so that one failed step back does not stop the others.
            std::error_code ec;
            fs::rename(it->second, it->first, ec);
        }
        done_.clear();
    }

private:
    std::vector<std::pair<std::string, std::string>> done_;
};

void RemoveStaged(const std::string& staging, const std::vector<RecordedFile>& files) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    // Beside files are siblings of the staging folder, so remove_all does not reach them.
    for (const RecordedFile& f : files) {
        if (f.place == RecordedFile::Place::Beside) fs::remove(PathIn(staging, f), ec);
    }
}

}  // namespace

void DataFolderState::Restore(const std::string& folder, const std::vector<RecordedFile>& files) const {
    // Every name is checked before the first write, as names are joined to paths below.
    for (const RecordedFile& f : files) {
        if (!engine::InputRecording::SafeName(f) || (f.place == RecordedFile::Place::Beside && !AllowedBeside(f.name)))
            throw RecordingError("the recording's start file \"" + f.name + "\" would land outside the data folder");
    }
    if (!IsFresh(folder))
        throw RecordingError("the data folder " + folder + " is not empty: a replay never overwrites saves");
    const engine::DurableFiles& disk = engine::DurableFiles::Durable();
    // With a trailing slash, "data/" would have an empty file name and "data" as its parent,
    // putting the staging folder inside the target.
    std::string bare = folder;
    while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
    const fs::path target = fs::path(bare).lexically_normal();
    const std::string parent = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    std::string staging;
    try {
        disk.CreateDirectories(parent);
        // Staging shares the target's parent because a rename cannot cross file systems. mkdtemp
        // replaces the six X's in this string in place.
        staging = (fs::path(parent) / (target.filename().string() + ".restoring-XXXXXX")).string();
        if (!mkdtemp(staging.data())) {
            // Cleared so that the handler below does not try to remove a folder that was never
            // made.
            staging.clear();
            throw engine::FileError("cannot make a folder beside " + folder + ": " + std::strerror(errno));
        }
        for (const RecordedFile& f : files) {
            const std::string path = PathIn(staging, f);
            if (f.place == RecordedFile::Place::Inside) disk.CreateDirectories(fs::path(path).parent_path().string());
            disk.WriteFile(path, f.bytes);
        }
        MoveIn(staging, folder, files);
    } catch (const engine::FileError& e) {
        if (!staging.empty()) RemoveStaged(staging, files);
        throw RecordingError(std::string("cannot restore the start state: ") + e.what());
    }
}

void DataFolderState::MoveIn(const std::string& staging, const std::string& folder,
                             const std::vector<RecordedFile>& files) const {
    const engine::DurableFiles& disk = engine::DurableFiles::Durable();
    Moves moves;
    try {
        std::error_code ec;
        if (fs::exists(folder, ec)) {
            // An empty folder that is there already stays (its permissions, or a link to it).
            std::vector<std::string> entries;
            // The names are gathered first, since renaming entries away during the iteration could
            // upset it.
            for (const auto& entry : fs::directory_iterator(staging)) entries.push_back(entry.path().filename());
            for (const std::string& name : entries) {
                moves.Move((fs::path(staging) / name).string(), (fs::path(folder) / name).string());
            }
            disk.SyncDirectory(folder);
        } else {
            moves.Move(staging, folder);
        }
        // These lie next to staging, so their paths still hold after staging itself was renamed to
        // the folder.
        for (const RecordedFile& f : files) {
            if (f.place == RecordedFile::Place::Beside) moves.Move(PathIn(staging, f), PathIn(folder, f));
        }
        disk.SyncDirectory(engine::DurableFiles::DirectoryOf(folder));
    } catch (const engine::FileError&) {
        moves.Undo();
        throw;
    } catch (const fs::filesystem_error& e) {
        moves.Undo();
        // Restore catches only FileError, so a listing error is converted to reach its cleanup.
        throw engine::FileError(e.what());
    }
    std::error_code ec;
    // After a whole-folder rename nothing is left at this path, and the call does nothing.
    fs::remove(staging, ec);  // emptied, if the folder was there
}

}  // namespace platform
