#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/core/save/ISaveFileSystem.h"
#include "game/core/save/PlayerManagerSaveData.h"

// What reading the player's files found.
enum class PlayerLoadOutcome {
    NoSave,  // no "data.dat": a first run
    Loaded,  // the record was read (digest "Check sum OKAY", or not checked)
    // Progress that does not match its digest, cannot be verified or cannot be read is kept
    // aside ("data.dat.TAG-YYYYMMDD-hhmmss", "check.dat" likewise), never deleted on a guess,
    // and the run continues as a first run:
    ChecksumBad,           // digest mismatch: "Check sum BAD"
    MovedAsideUnverified,  // useCheckSum is set and "check.dat" is missing or unreadable
    MovedAsideUnreadable,  // "data.dat" cannot be read or is not a PlayerManager+SaveData
};

struct PlayerLoadResult {
    PlayerLoadOutcome outcome = PlayerLoadOutcome::NoSave;
    // haveData: a save file was read and is applied (true only for Loaded).
    bool haveData = false;
    // loadedData after LoadData: the record read, absent otherwise.
    std::optional<PlayerManagerSaveData> record;
    // For ChecksumBad and the MovedAside outcomes: where "data.dat" now is (empty if it could
    // not be moved).
    std::string movedTo;
    // For every outcome but Loaded and NoSave: why, in one line.
    std::string detail;
};

// The player's files "data.dat" and "check.dat", for PlayerManager.LoadData,
// SaveGame and ClearSave. Every path is the persistent data folder's path string with the
// file name appended (SavePaths).
//
// Saving never writes in place. The new record and its digest go to "data.dat.tmp" and
// "check.dat.tmp", each flushed to the disk; the directory is flushed; then "data.dat.tmp"
// replaces "data.dat" by rename, the directory is flushed, "check.dat.tmp" replaces
// "check.dat", the directory is flushed. Before every load and save, Recover() looks at
// left-over temporary files and finishes or discards the interrupted save by comparing
// digests, so after a crash at any point the next load sees the old pair or the new pair,
// complete.
class PlayerSaveFiles {
public:
    // Save files above this size are treated as unreadable (a record is about 1.5 KB).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // `clock` gives the time stamp of files moved aside (the system clock if null).
    explicit PlayerSaveFiles(ISaveFileSystem& fileSystem, const engine::Clock* clock = nullptr);
    // The durable POSIX file system and the system clock.
    PlayerSaveFiles();

    // PlayerManager.LoadData() steps 1-5: recover, read "data.dat", check the digest when
    // `useCheckSum` is set (logging "Check sum BAD" or "Check sum OKAY"), decode. A pipe or
    // any other non-regular file in place of either file is refused without blocking and
    // kept aside like an unreadable one.
    PlayerLoadResult Load(const std::string& folder, bool useCheckSum);

    // PlayerManager.SaveGame() steps 3-4 for the record built in step 1: encode, digest,
    // replace both files crash-safely. False (with a logged error line) if it failed; the
    // files then still hold the previous save.
    bool Save(const std::string& folder, const PlayerManagerSaveData& record);

    // Whether "data.dat" exists (SeasonManager.LoadDataFail asks).
    bool HasSave(const std::string& folder);

    // PlayerManager.ClearSave(): delete "check.dat", then "data.dat" (and left-over
    // temporary files first, so that no interrupted save comes back). Errors are logged.
    void Clear(const std::string& folder);

    // Finish or discard a save interrupted by a crash. Called by Load and Save; true if the
    // folder is now in a consistent state.
    bool Recover(const std::string& folder);

private:
    std::string MoveAside(const std::string& folder, const char* tag);

    ISaveFileSystem& fs_;
    const engine::Clock* clock_;
    engine::Clock systemClock_;
    std::vector<std::uint8_t> buffer_;
};
