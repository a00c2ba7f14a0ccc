#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/save/ISaveFileSystem.h"
#include "game/core/save/PlayerManagerSaveData.h"
#include "game/core/save/SaveManagerSaveDataClass.h"

// One save of the whole game: the player's pair ("data.dat" with its digest "check.dat") and
// the managers' file ("ManagersData.dat") committed together (SaveCommit), so that the three
// files always come from one moment.
class GameSaveFiles {
public:
    explicit GameSaveFiles(ISaveFileSystem& fileSystem) : fs_(fileSystem) {}

    // Writes the records given (either may be null: that file keeps what it holds). False
    // (with a logged error line) if it failed; every file then holds the previous save.
    bool Save(const std::string& folder, const PlayerManagerSaveData* player, const SaveManagerSaveDataClass* managers);

private:
    ISaveFileSystem& fs_;
    std::vector<std::uint8_t> playerBytes_, managersBytes_;
};
