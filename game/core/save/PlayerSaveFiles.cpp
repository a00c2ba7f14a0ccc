/*
 * Reads, verifies, writes and deletes the player's record together with its digest. Load runs
 * recovery, reading, the optional digest check and decoding in that order; a failure in reading,
 * checking or decoding goes to setAside, which reports the reason and lets the game start without
 * a save. Save encodes the record, digests those same bytes and passes both files to
 * SaveCommit::Write, so that they change together. buffer_ is reused from save to save, so one
 * object must not run two saves at the same time.
 */
#include "game/core/save/PlayerSaveFiles.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/io/AsideName.h"
#include "engine/serialization/NrbfError.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveCommit.h"
#include "game/core/save/SaveChecksum.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SavePaths.h"
#include "game/core/save/SaveRecordCodec.h"

using engine::Debug;

namespace {

struct Paths {
    // Members are initialised in declaration order, so data and check must stay ahead of the
    // temporaries and dir, which are built from them.
    std::string data, check, dataTmp, checkTmp, dir;
    explicit Paths(const std::string& folder)
        : data(SavePaths::Data(folder)),
          check(SavePaths::Check(folder)),
          dataTmp(SavePaths::Temporary(data)),
          checkTmp(SavePaths::Temporary(check)),
          dir(SavePaths::DirectoryOf(data)) {}
};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

PlayerSaveFiles::PlayerSaveFiles(ISaveFileSystem& fileSystem, const engine::Clock* clock)
    : fs_(fileSystem), clock_(clock) {}

PlayerSaveFiles::PlayerSaveFiles() : PlayerSaveFiles(PosixSaveFileSystem::Durable()) {}

bool PlayerSaveFiles::Recover(const std::string& folder) { return SaveCommit(fs_).Recover(folder); }

std::string PlayerSaveFiles::MoveAside(const std::string& folder, const char* tag) {
    const Paths p(folder);
    const engine::DateTime now = clock_ ? clock_->Now() : systemClock_.Now();
    const std::string paths[] = {p.data, p.check};
    // One attempt number serves both files, so that the data file and its digest can still be
    // matched up after the move.
    const int attempt =
        engine::AsideName::FirstFree(paths, tag, now, [this](const std::string& name) { return fs_.Exists(name); });
    const std::string target = SavePaths::Aside(p.data, tag, now, attempt);
    const std::string checkTarget = SavePaths::Aside(p.check, tag, now, attempt);
    // The digest file goes with it (evidence for whoever looks), then the data file.
    if (fs_.Exists(p.check)) fs_.Rename(p.check, checkTarget);
    fs_.Rename(p.data, target);
    fs_.SyncDirectory(p.dir);
    return target;
}

PlayerLoadResult PlayerSaveFiles::Load(const std::string& folder, bool useCheckSum) {
    const Paths p(folder);
    Recover(folder);

    PlayerLoadResult result;
    // Common end of the failing paths: fills in outcome and detail, tries the move and logs one
    // warning. A failed move is caught here and leaves movedTo empty, so Load still returns
    // normally.
    auto setAside = [&](PlayerLoadOutcome outcome, const char* tag, const std::string& why) {
        result.outcome = outcome;
        result.detail = why;
        std::string line = "Save file " + Quoted(p.data) + " " + why;
        try {
            result.movedTo = MoveAside(folder, tag);
            line += ": moved it aside to " + Quoted(result.movedTo) + "; starting without a save";
        } catch (const SaveIoError& e) {
            line += std::string(": it could not be moved aside (") + e.what() + "); starting without a save";
        }
        Debug::Warn(line);
        return result;
    };

    std::vector<std::uint8_t> data;
    try {
        // data.dat alone decides whether there is a save; a check.dat without it is not looked at.
        if (!fs_.Exists(p.data)) return result;  // NoSave: a first run
        data = fs_.ReadAll(p.data, kMaxFileBytes);
    } catch (const SaveIoError& e) {
        return setAside(PlayerLoadOutcome::MovedAsideUnreadable, "unreadable",
                        std::string("cannot be read (") + e.what() + ")");
    }

    if (useCheckSum) {
        std::vector<std::uint8_t> check;
        try {
            // setAside catches the I/O errors of its own move, so returning through it from inside
            // this try cannot land in the handler below and move the pair twice.
            if (!fs_.Exists(p.check)) {
                return setAside(PlayerLoadOutcome::MovedAsideUnverified, "unverified",
                                "has no check sum file " + Quoted(p.check));
            }
            check = fs_.ReadAll(p.check, kMaxFileBytes);
        } catch (const SaveIoError& e) {
            return setAside(PlayerLoadOutcome::MovedAsideUnverified, "unverified",
                            std::string("has no readable check sum file (") + e.what() + ")");
        }
        // Taken over the raw bytes before decoding, so a file that fails the check never reaches
        // the decoder.
        const auto digest = SaveChecksum::Of(data);
        if (!SaveChecksum::MatchesAsText(digest, check)) {
            Debug::Log("Check sum BAD");
            // A first run, as for a missing save, but the pair is kept aside, not destroyed.
            return setAside(PlayerLoadOutcome::ChecksumBad, "checksum-bad",
                            "does not match the digest in " + Quoted(p.check));
        }
        Debug::Log("Check sum OKAY");
    }

    try {
        // Bytes that passed the check, or were not checked, may still not form a player record;
        // the decoder's exceptions then take the same way out as a failed read.
        result.record = SaveRecordCodec::DecodePlayer(data);
    } catch (const std::exception& e) {  // NrbfError, SaveRecordError
        return setAside(PlayerLoadOutcome::MovedAsideUnreadable, "unreadable",
                        std::string("cannot be read (") + e.what() + ")");
    }
    result.outcome = PlayerLoadOutcome::Loaded;
    result.haveData = true;
    return result;
}

bool PlayerSaveFiles::Save(const std::string& folder, const PlayerManagerSaveData& record) {
    const Paths p(folder);
    // Left-over temporaries and a commit record must be dealt with first, because Write reuses
    // their names.
    if (!Recover(folder)) {
        Debug::Error("Saving " + Quoted(p.data) + " skipped: an interrupted earlier save could not be recovered");
        return false;
    }
    try {
        buffer_.clear();
        SaveRecordCodec::Encode(record, buffer_);
        // Covers exactly the bytes handed to Write; a change to buffer_ between here and there
        // would make the pair disagree.
        const auto digest = SaveChecksum::Of(buffer_);
        const SaveCommit::File files[] = {{SavePaths::kDataFile, buffer_}, {SavePaths::kCheckFile, digest}};
        SaveCommit(fs_).Write(folder, files);
        return true;
    } catch (const SaveIoError& e) {
        Debug::Error("Saving " + Quoted(p.data) + " failed: " + e.what());
    } catch (const engine::nrbf::NrbfError& e) {
        Debug::Error("Saving " + Quoted(p.data) + " failed: " + e.what());
        // The encoder failed before Write was reached, so the disk is unchanged and no recovery is
        // needed.
        return false;
    }
    // Completes the save if it was committed, else keeps the old pair.
    Recover(folder);
    return false;
}

// Tests presence alone, without recovery, digest check or decoding, so a damaged data.dat counts
// as a save until Load moves it aside. An I/O error counts as no save.
bool PlayerSaveFiles::HasSave(const std::string& folder) {
    try {
        return fs_.Exists(SavePaths::Data(folder));
    } catch (const SaveIoError&) {
        return false;
    }
}

void PlayerSaveFiles::Clear(const std::string& folder) {
    const Paths p(folder);
    // A committed save is completed first: the other files it holds are not to be lost.
    try {
        if (fs_.Exists(SavePaths::Commit(folder))) SaveCommit(fs_).Recover(folder);
    } catch (const SaveIoError&) {
    }
    // Temporaries go before the real files: a data.dat.tmp left beside a check.dat that matches it
    // would be renamed into place by the next recovery and bring the save back.
    for (const std::string* path : {&p.checkTmp, &p.dataTmp, &p.check, &p.data}) {
        try {
            fs_.Remove(*path);
        } catch (const SaveIoError& e) {
            Debug::Error(std::string("Clearing the save failed: ") + e.what());
        }
    }
    try {
        // Until the directory is flushed, a power loss could undo the removals.
        fs_.SyncDirectory(p.dir);
    } catch (const SaveIoError& e) {
        Debug::Error(std::string("Clearing the save failed: ") + e.what());
    }
}
