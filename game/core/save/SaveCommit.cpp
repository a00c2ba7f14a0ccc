/*
 * Replaces a set of save files as one step, using temporary files and a commit record that lists
 * each file's digest. Write stores the new contents in temporaries, then the record, then renames;
 * the new save counts once the record is durable, and until then the old one does. After an
 * interruption Recover chooses between Complete, CompleteLegacyPair and Discard. It must run
 * before Write, which reuses the same names. Digests show which files are already in place, so a
 * recovery that is itself interrupted can be run again.
 */
#include "game/core/save/SaveCommit.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/io/HexText.h"
#include "game/core/save/SaveChecksum.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SavePaths.h"

using engine::Debug;

namespace {

constexpr std::size_t kMaxFileBytes = 1u << 20;  // as the save files themselves
// Ample for three entries: data.dat takes 8 + 1 + 40 + 1 = 50 bytes for name, space, digits and
// newline. A larger file makes ReadAll throw, and Recover treats it as an invalid record.
constexpr std::size_t kMaxRecordBytes = 4096;
constexpr std::string_view kSaveFiles[] = {SavePaths::kManagersFile, SavePaths::kDataFile, SavePaths::kCheckFile};

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Takes exactly 40 lowercase hex digits, two per byte, high digit first: "7f" gives 7, then 7 * 16
// + 15 = 127. Uppercase digits or another length give nothing.
std::optional<engine::Sha1::Digest> FromHex(std::string_view text) {
    engine::Sha1::Digest d{};
    if (text.size() != 2 * d.size()) return std::nullopt;
    for (std::size_t i = 0; i < d.size(); ++i) {
        unsigned v = 0;
        for (char c : text.substr(2 * i, 2)) {
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else
                return std::nullopt;
        }
        d[i] = static_cast<std::uint8_t>(v);
    }
    return d;
}

engine::Sha1::Digest DigestOfText(std::string_view text) {
    return SaveChecksum::Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Names in a record become paths to rename, so a name outside this list makes ParseRecord refuse
// the whole record.
bool IsSaveFile(std::string_view name) {
    return std::find(std::begin(kSaveFiles), std::end(kSaveFiles), name) != std::end(kSaveFiles);
}

// The digest of a file's contents, or nothing if it is missing or cannot be read.
std::optional<engine::Sha1::Digest> DigestOf(ISaveFileSystem& fs, const std::string& path) {
    try {
        if (!fs.Exists(path)) return std::nullopt;
        return SaveChecksum::Of(fs.ReadAll(path, kMaxFileBytes));
    } catch (const SaveIoError&) {
        return std::nullopt;
    }
}

// The 20 bytes of a digest file, or nothing if it is missing, unreadable or not 20 bytes.
std::optional<engine::Sha1::Digest> StoredDigest(ISaveFileSystem& fs, const std::string& path) {
    try {
        if (!fs.Exists(path)) return std::nullopt;
        // A file of 21 to 64 bytes is read and fails the size test, a larger one makes ReadAll
        // throw; both end as no digest.
        auto bytes = fs.ReadAll(path, 64);
        engine::Sha1::Digest d{};
        if (bytes.size() != d.size()) return std::nullopt;
        std::copy(bytes.begin(), bytes.end(), d.begin());
        return d;
    } catch (const SaveIoError&) {
        return std::nullopt;
    }
}

}  // namespace

// Writes one line per file, then an end line holding the digest of all the text before it, header
// included. ParseRecord depends on this exact layout.
std::string SaveCommit::MakeRecord(std::span<const File> files) {
    std::string text = std::string(kRecordHeader) + "\n";
    for (const File& f : files) text += std::string(f.name) + " " + engine::HexText(SaveChecksum::Of(f.bytes)) + "\n";
    return text + "end " + engine::HexText(DigestOfText(text)) + "\n";
}

std::optional<std::vector<SaveCommit::Entry>> SaveCommit::ParseRecord(std::span<const std::uint8_t> bytes) {
    const std::string text(bytes.begin(), bytes.end());
    // The last match is the seal, since hex digits cannot spell it. With a body of 120 bytes, end
    // is 120 and the size must be 120 + 4 + 40 + 1 = 165, so a record cut short is refused.
    const auto end = text.rfind("end ");
    if (end == std::string::npos || text.size() != end + 4 + 40 + 1 || text.back() != '\n') return std::nullopt;
    const auto sealed = FromHex(std::string_view(text).substr(end + 4, 40));
    const std::string body = text.substr(0, end);
    if (!sealed || *sealed != DigestOfText(body)) return std::nullopt;
    std::istringstream in(body);
    std::string line;
    if (!std::getline(in, line) || line != kRecordHeader) return std::nullopt;
    std::vector<Entry> entries;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) return std::nullopt;
        Entry e;
        e.name = line.substr(0, space);
        const auto digest = FromHex(std::string_view(line).substr(space + 1));
        // Two entries for one file could demand different contents, so a repeated name voids the
        // record.
        const bool repeated =
            std::any_of(entries.begin(), entries.end(), [&](const Entry& other) { return other.name == e.name; });
        if (!digest || !IsSaveFile(e.name) || repeated) return std::nullopt;
        e.digest = *digest;
        entries.push_back(std::move(e));
    }
    return entries;
}

// At most four existence checks, which spare an ordinary load or save the flushes of a recovery.
// Temporaries count as well as the record, because a save interrupted early leaves nothing else.
bool SaveCommit::Pending(const std::string& folder) {
    if (fs_.Exists(SavePaths::Commit(folder))) return true;
    for (std::string_view name : kSaveFiles) {
        if (fs_.Exists(SavePaths::Temporary(SavePaths::File(folder, name)))) return true;
    }
    return false;
}

void SaveCommit::Write(const std::string& folder, std::span<const File> files) {
    const std::string record = SavePaths::Commit(folder);
    const std::string dir = SavePaths::DirectoryOf(record);
    try {
        for (const File& f : files) fs_.WriteFile(SavePaths::Temporary(SavePaths::File(folder, f.name)), f.bytes);
        // The temporaries' directory entries must be durable before the record exists, or a power
        // loss could leave a record naming files that are gone.
        fs_.SyncDirectory(dir);
        const std::string text = MakeRecord(files);
        fs_.WriteFile(record, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        fs_.SyncDirectory(dir);
    } catch (const SaveIoError&) {
        // Not committed: the files in place stay the previous save.
        try {
            // A failure in this cleanup is swallowed so that the caller gets the first error; what
            // remains is left to the next Recover.
            Discard(folder);
        } catch (const SaveIoError&) {
        }
        throw;
    }
    // The save is committed from here on. An error in a rename goes to the caller with the record
    // still in place, so that Recover can finish the work.
    for (const File& f : files) {
        const std::string target = SavePaths::File(folder, f.name);
        fs_.Rename(SavePaths::Temporary(target), target);
    }
    // The renames must be durable before the record goes; otherwise a power loss could keep its
    // removal but lose a rename, leaving old and new files mixed.
    fs_.SyncDirectory(dir);
    fs_.Remove(record);
    fs_.SyncDirectory(dir);
}

// Finishes a committed save from whatever state the renames reached. If data.dat was already
// replaced, its temporary is missing but the target matches the entry, so nothing is done;
// check.dat.tmp still matches and is renamed. A file matching neither way is logged, and the
// others still go ahead.
void SaveCommit::Complete(const std::string& folder, const std::vector<Entry>& entries) {
    const std::string record = SavePaths::Commit(folder);
    const std::string dir = SavePaths::DirectoryOf(record);
    for (const Entry& e : entries) {
        const std::string target = SavePaths::File(folder, e.name);
        const std::string temporary = SavePaths::Temporary(target);
        if (DigestOf(fs_, temporary) == e.digest) {
            fs_.Rename(temporary, target);
        } else if (DigestOf(fs_, target) != e.digest) {
            Debug::Error("Save recovery: " + Quoted(target) +
                         " holds neither the committed save nor its temporary file; it is left as it is");
        }
    }
    fs_.SyncDirectory(dir);
    Discard(folder);
    Debug::Log("Save recovery: completed the interrupted save of " + Quoted(SavePaths::Data(folder)));
}

// Handles a player pair whose temporaries have no commit record. It renames the one missing half
// when the digests prove that the other half is already new. If both temporaries exist beside the
// old data.dat, the digests differ and false leaves the old pair in place.
bool SaveCommit::CompleteLegacyPair(const std::string& folder) {
    const std::string data = SavePaths::Data(folder), check = SavePaths::Check(folder);
    const std::string dataTmp = SavePaths::Temporary(data), checkTmp = SavePaths::Temporary(check);
    const std::string dir = SavePaths::DirectoryOf(data);
    if (fs_.Exists(checkTmp)) {
        // "data.dat" was replaced, its new digest is still to go in.
        const auto pending = StoredDigest(fs_, checkTmp);
        // The test of pending comes first because two absent digests compare equal, and an
        // unreadable pair would otherwise pass as a match.
        if (!pending || DigestOf(fs_, data) != pending) return false;
        fs_.Rename(checkTmp, check);
    } else {
        // "check.dat" holds the new digest already (the directory lost the first rename).
        const auto current = StoredDigest(fs_, check);
        if (!current || !fs_.Exists(dataTmp) || DigestOf(fs_, dataTmp) != current) return false;
        fs_.Rename(dataTmp, data);
    }
    fs_.SyncDirectory(dir);
    Debug::Log("Save recovery: completed the interrupted save of " + Quoted(data));
    return true;
}

void SaveCommit::Discard(const std::string& folder) {
    const std::string record = SavePaths::Commit(folder);
    const std::string dir = SavePaths::DirectoryOf(record);
    // The digest's temporary goes first, so that no crash leaves one that matches nothing.
    for (std::string_view name : {SavePaths::kCheckFile, SavePaths::kDataFile, SavePaths::kManagersFile}) {
        fs_.Remove(SavePaths::Temporary(SavePaths::File(folder, name)));
    }
    fs_.SyncDirectory(dir);
    // Goes last, after the temporaries' removal is flushed: temporaries without a record would
    // send the next Recover to CompleteLegacyPair.
    fs_.Remove(record);
    fs_.SyncDirectory(dir);
}

// True means nothing is left pending, whether the save was completed or discarded; false means an
// I/O error stopped the work, and the Save methods then refuse to write.
bool SaveCommit::Recover(const std::string& folder) {
    const std::string record = SavePaths::Commit(folder);
    try {
        if (!Pending(folder)) return true;
        if (fs_.Exists(record)) {
            std::optional<std::vector<Entry>> entries;
            // A record that cannot be read leaves entries empty, just like one that fails to
            // parse, and ends in Discard.
            try {
                entries = ParseRecord(fs_.ReadAll(record, kMaxRecordBytes));
            } catch (const SaveIoError&) {
            }
            if (entries) {
                Complete(folder, *entries);
                return true;
            }
        } else if (CompleteLegacyPair(folder)) {
            Discard(folder);
            return true;
        }
        // Discarding keeps the previous save: Write starts renaming only after the record is
        // flushed, so an invalid record means that no file had been replaced yet.
        Discard(folder);
        Debug::Log("Save recovery: discarded the incomplete save beside " + Quoted(SavePaths::Data(folder)));
        return true;
    } catch (const SaveIoError& e) {
        Debug::Error(std::string("Save recovery failed: ") + e.what());
        return false;
    }
}
