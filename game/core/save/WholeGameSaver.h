#pragma once

#include "game/core/save/ISaveFileSystem.h"

// What writes the whole game's save (the player's record with the managers'), as one: while
// it does, the player manager does not write its own pair on pause or quit.
class WholeGameSaver {
public:
    virtual ~WholeGameSaver() = default;
    virtual bool SavesWholeGame() const = 0;
    // Where the managers' file is written from now on; `fileSystem` must outlive the saver
    // or be replaced first.
    virtual void SetFileSystem(ISaveFileSystem& fileSystem) = 0;
};
