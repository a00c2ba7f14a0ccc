#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Sha1.h"
#include "game/core/save/ISaveFileSystem.h"

// One save of the game across its files ("data.dat", "check.dat", "ManagersData.dat", or a
// part of them), put in place together or not at all.
//
// Write: each new file goes to its temporary ("NAME.tmp"), flushed; the directory is flushed;
// then the commit record "commit.dat" (by the path rule, beside the others) names every file
// with the SHA-1 of its new contents and ends with the SHA-1 of the record itself, and is
// flushed with the directory: that is the moment of the commit. The temporaries then replace
// their files, the directory is flushed, and the record is removed.
//
// Recover, before every load and save: with a whole record, the save is completed (each file
// whose temporary holds the recorded contents is put in place; one that already holds them
// is left); without one (a crash before the commit, or a torn record) the temporaries are
// discarded and the files in place are the previous save, all of them. A folder left by a
// build that saved the player's pair alone (no record) is completed where its digest proves
// that the pair was half replaced.
class SaveCommit {
public:
    static constexpr std::string_view kRecordHeader = "hollowtail-save-commit 1";

    struct File {
        std::string_view name;  // SavePaths::kDataFile, kCheckFile or kManagersFile
        std::span<const std::uint8_t> bytes;
    };

    // A commit record read back: the files it names, each with the digest of its contents.
    struct Entry {
        std::string name;
        engine::Sha1::Digest digest{};
    };
    // The entries of a whole record; nothing if `bytes` are not one (torn, forged, or naming
    // a file that is not a save file).
    static std::optional<std::vector<Entry>> ParseRecord(std::span<const std::uint8_t> bytes);
    static std::string MakeRecord(std::span<const File> files);

    explicit SaveCommit(ISaveFileSystem& fileSystem) : fs_(fileSystem) {}

    // Recovers, then writes `files` as one save. Throws SaveIoError when a step fails; what
    // is on the disk is then the previous save, or (once the record is in place) the new one
    // as the next Recover completes it.
    void Write(const std::string& folder, std::span<const File> files);
    // Finishes or discards an interrupted save; false (with an error line) if the folder
    // could not be brought to a consistent state.
    bool Recover(const std::string& folder);
    // Whether there is anything for Recover to do.
    bool Pending(const std::string& folder);

private:
    void Complete(const std::string& folder, const std::vector<Entry>& entries);
    bool CompleteLegacyPair(const std::string& folder);
    void Discard(const std::string& folder);

    ISaveFileSystem& fs_;
};
