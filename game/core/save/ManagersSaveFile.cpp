/*
 * Loads, saves and deletes the managers' record, leaving crash handling to SaveCommit, whose
 * recovery runs before a load or a save touches the file. A failed read or decode becomes an
 * Unreadable result instead of an exception, and the file is moved aside. Saving encodes into
 * buffer_ and hands the bytes to SaveCommit::Write. That buffer is shared from save to save, so
 * one object must not run two saves at the same time.
 */
#include "game/core/save/ManagersSaveFile.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/io/AsideName.h"
#include "engine/serialization/NrbfError.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveCommit.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SavePaths.h"
#include "game/core/save/SaveRecordCodec.h"

using engine::Debug;

ManagersSaveFile::ManagersSaveFile(ISaveFileSystem& fileSystem, const engine::Clock* clock)
    : fs_(fileSystem), clock_(clock) {}

ManagersSaveFile::ManagersSaveFile() : ManagersSaveFile(PosixSaveFileSystem::Durable()) {}

ManagersLoadResult ManagersSaveFile::Load(const std::string& folder) {
    const std::string path = SavePaths::Managers(folder);
    ManagersLoadResult result;
    SaveCommit(fs_).Recover(folder);  // an interrupted save is completed or discarded, all its files
    try {
        if (!fs_.Exists(path)) return result;  // Missing
        result.record = SaveRecordCodec::DecodeManagers(fs_.ReadAll(path, kMaxFileBytes));
        result.outcome = ManagersLoadOutcome::Loaded;
    } catch (const std::exception& e) {  // SaveIoError, NrbfError, SaveRecordError
        result.outcome = ManagersLoadOutcome::Unreadable;
        result.record = {};
        result.error = e.what();
        // Kept aside, so that the next save does not overwrite the progress it holds.
        std::string line = "Save file \"" + path + "\" cannot be read (" + result.error + ")";
        try {
            result.movedTo = MoveAside(path);
            line += ": moved it aside to \"" + result.movedTo + "\"";
        } catch (const SaveIoError& moveError) {
            line += std::string(": it could not be moved aside (") + moveError.what() + ")";
        }
        Debug::Warn(line + "; the item, child and season managers start without it");
    }
    return result;
}

std::string ManagersSaveFile::MoveAside(const std::string& path) {
    const engine::DateTime now = clock_ ? clock_->Now() : systemClock_.Now();
    const std::string paths[] = {path};
    // The search and the naming below must get the same tag, time and attempt, or the name tested
    // would not be the name used.
    const int attempt = engine::AsideName::FirstFree(paths, "unreadable", now,
                                                     [this](const std::string& name) { return fs_.Exists(name); });
    const std::string target = SavePaths::Aside(path, "unreadable", now, attempt);
    fs_.Rename(path, target);
    // Until the directory is flushed, a power loss could bring the unreadable file back under its
    // old name.
    fs_.SyncDirectory(SavePaths::DirectoryOf(path));
    return target;
}

bool ManagersSaveFile::Save(const std::string& folder, const SaveManagerSaveDataClass& record) {
    const std::string path = SavePaths::Managers(folder);
    SaveCommit commit(fs_);
    // Write uses the same temporary names and commit record as the earlier save, so going on
    // without a recovery could destroy a save already committed.
    if (!commit.Recover(folder)) {
        Debug::Error("Saving \"" + path + "\" skipped: an interrupted earlier save could not be recovered");
        return false;
    }
    try {
        buffer_.clear();
        SaveRecordCodec::Encode(record, buffer_);
        const SaveCommit::File files[] = {{SavePaths::kManagersFile, buffer_}};
        commit.Write(folder, files);
        return true;
    } catch (const SaveIoError& e) {
        Debug::Error("Saving \"" + path + "\" failed: " + e.what());
    } catch (const engine::nrbf::NrbfError& e) {
        Debug::Error("Saving \"" + path + "\" failed: " + e.what());
        // Encoding comes before Write, so nothing on the disk has changed and there is nothing to
        // recover.
        return false;
    }
    // The error may have struck after the commit record was written: recovery then finishes the
    // renames, otherwise it clears the temporary files.
    commit.Recover(folder);
    return false;
}

void ManagersSaveFile::Clear(const std::string& folder) {
    const std::string path = SavePaths::Managers(folder);
    // A committed save is completed first: the other files it holds are not to be lost.
    try {
        if (fs_.Exists(SavePaths::Commit(folder))) SaveCommit(fs_).Recover(folder);
    } catch (const SaveIoError&) {
    }
    for (const std::string& p : {SavePaths::Temporary(path), path}) {
        // Each removal has its own try, so a failure on the temporary file does not keep the real
        // one from being deleted.
        try {
            fs_.Remove(p);
        } catch (const SaveIoError& e) {
            Debug::Error(std::string("Clearing the managers' save failed: ") + e.what());
        }
    }
}
