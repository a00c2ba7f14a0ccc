#pragma once

#include <string>
#include <string_view>

#include "engine/core/Clock.h"

// Where the save files are. The path rule existing saves rely on: a file's path is the
// persistent data folder's path string with the file name appended directly, with no
// separator. For the folder "/home/u/.local/share/hollowtail/files" the player's file is
// "/home/u/.local/share/hollowtail/filesdata.dat", beside the folder, not in it. Existing
// saves depend on this; do not "fix" it.
class SavePaths {
public:
    static constexpr std::string_view kDataFile = "data.dat";
    static constexpr std::string_view kCheckFile = "check.dat";
    static constexpr std::string_view kManagersFile = "ManagersData.dat";
    // Present only while a save is being put in place (SaveCommit).
    static constexpr std::string_view kCommitFile = "commit.dat";

    static std::string File(std::string_view folder, std::string_view fileName);
    static std::string Data(std::string_view folder) { return File(folder, kDataFile); }
    static std::string Check(std::string_view folder) { return File(folder, kCheckFile); }
    static std::string Managers(std::string_view folder) { return File(folder, kManagersFile); }
    static std::string Commit(std::string_view folder) { return File(folder, kCommitFile); }

    // The temporary file a new version is written to before it replaces `path`.
    static std::string Temporary(std::string_view path);
    // The directory that holds `path` (what must be flushed after renaming in it).
    static std::string DirectoryOf(std::string_view path);
    // Where a file that cannot be used is kept aside (engine::AsideName): `path` + "." + tag +
    // "-YYYYMMDD-hhmmss", and "-N" after it for the Nth attempt (N > 1) when that name is taken.
    static std::string Aside(std::string_view path, std::string_view tag, const engine::DateTime& when,
                             int attempt = 1);
};
