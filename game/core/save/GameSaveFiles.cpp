/*
 * Saves the player's record, the managers' record or both as one commit; a null pointer leaves
 * that record out. An interrupted earlier save is recovered first, and nothing new is written if
 * that fails. Records are encoded in memory before Write, so an encoding error ends the save
 * before any of the new files is handed over.
 */
#include "game/core/save/GameSaveFiles.h"

#include "engine/core/Debug.h"
#include "engine/serialization/NrbfError.h"
#include "game/core/save/SaveChecksum.h"
#include "game/core/save/SaveCommit.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SavePaths.h"
#include "game/core/save/SaveRecordCodec.h"

using engine::Debug;

bool GameSaveFiles::Save(const std::string& folder, const PlayerManagerSaveData* player,
                         const SaveManagerSaveDataClass* managers) {
    const std::string where = "the game's save beside \"" + SavePaths::Data(folder) + "\"";
    SaveCommit commit(fs_);
    if (!commit.Recover(folder)) {
        Debug::Error("Saving " + where + " skipped: an interrupted earlier save could not be recovered");
        return false;
    }
    try {
        std::vector<SaveCommit::File> files;
        engine::Sha1::Digest digest{};
        if (managers) {
            managersBytes_.clear();
            SaveRecordCodec::Encode(*managers, managersBytes_);
            files.push_back({SavePaths::kManagersFile, managersBytes_});
        }
        if (player) {
            playerBytes_.clear();
            SaveRecordCodec::Encode(*player, playerBytes_);
            // The digest covers the encoded bytes, so it has to be taken after Encode and go out
            // in the same commit as the data file.
            digest = SaveChecksum::Of(playerBytes_);
            files.push_back({SavePaths::kDataFile, playerBytes_});
            files.push_back({SavePaths::kCheckFile, digest});
        }
        if (files.empty()) return true;
        commit.Write(folder, files);
        return true;
    } catch (const SaveIoError& e) {
        Debug::Error("Saving " + where + " failed: " + e.what());
    } catch (const engine::nrbf::NrbfError& e) {
        Debug::Error("Saving " + where + " failed: " + e.what());
        return false;
    }
    // Completes the save if it was committed, else keeps the previous one.
    commit.Recover(folder);
    // False is returned even if Recover has just completed the save, so it does not prove that the
    // previous save is still in place.
    return false;
}
