#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/core/save/ISaveFileSystem.h"
#include "game/core/save/SaveManagerSaveDataClass.h"

enum class ManagersLoadOutcome {
    Missing,     // no "ManagersData.dat": SaveManager calls SeasonManager.LoadDataFail()
    Loaded,      // record read
    Unreadable,  // not a regular file, or reading or decoding threw: the file is moved aside
                 // to "ManagersData.dat.unreadable-YYYYMMDD-hhmmss" with a warning that says
                 // why, and the record is empty (the managers start without data)
};

struct ManagersLoadResult {
    ManagersLoadOutcome outcome = ManagersLoadOutcome::Missing;
    // The record to hand out: as read, or all three members absent.
    SaveManagerSaveDataClass record;
    std::string error;    // the reason for Unreadable
    std::string movedTo;  // for Unreadable: where the file now is (empty if it could not be moved)
};

// The managers' file "ManagersData.dat", for SaveManager.LoadData, SaveData and
// ClearSave. Saving writes "ManagersData.dat.tmp", flushes it to the disk and renames it over
// the file, so a crash leaves the old or the new file, never a torn one.
class ManagersSaveFile {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // `clock` gives the time stamp of a file moved aside (the system clock if null).
    explicit ManagersSaveFile(ISaveFileSystem& fileSystem, const engine::Clock* clock = nullptr);
    ManagersSaveFile();  // the durable disk and the system clock

    ManagersLoadResult Load(const std::string& folder);
    // False (with a logged error line) if it failed; the file then holds the previous save.
    bool Save(const std::string& folder, const SaveManagerSaveDataClass& record);
    // SaveManager.ClearSave(): delete the file if present (and a left-over temporary file).
    void Clear(const std::string& folder);

private:
    std::string MoveAside(const std::string& path);

    ISaveFileSystem& fs_;
    const engine::Clock* clock_;
    engine::Clock systemClock_;
    std::vector<std::uint8_t> buffer_;
};
