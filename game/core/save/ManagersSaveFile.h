#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/save/ISaveFileSystem.h"
#include "game/core/save/SaveManagerSaveDataClass.h"

enum class ManagersLoadOutcome {
    Missing,     // no "ManagersData.dat": SaveManager calls SeasonManager.LoadDataFail()
    Loaded,      // record read
    Unreadable,  // read or decode threw: logged "<message> SaveManager LoadData()", empty
                 // record, the file is kept (the next save overwrites it)
};

struct ManagersLoadResult {
    ManagersLoadOutcome outcome = ManagersLoadOutcome::Missing;
    // The record to hand out: as read, or all three members absent.
    SaveManagerSaveDataClass record;
    std::string error;  // the exception's message for Unreadable
};

// The managers' file "ManagersData.dat", for SaveManager.LoadData, SaveData and
// ClearSave. Saving writes "ManagersData.dat.tmp", flushes it to the disk and renames it over
// the file, so a crash leaves the old or the new file, never a torn one.
class ManagersSaveFile {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    explicit ManagersSaveFile(ISaveFileSystem& fileSystem);
    ManagersSaveFile();  // the durable POSIX file system

    ManagersLoadResult Load(const std::string& folder);
    // False (with a logged error line) if it failed; the file then holds the previous save.
    bool Save(const std::string& folder, const SaveManagerSaveDataClass& record);
    // SaveManager.ClearSave(): delete the file if present (and a left-over temporary file).
    void Clear(const std::string& folder);

private:
    ISaveFileSystem& fs_;
    std::vector<std::uint8_t> buffer_;
};
