/*
 * Checks the save files as the next start of the game would find them, and gives the outcome as
 * text and an exit code. Report settles which folder path to use, lets Interruption run the
 * recovery on an in-memory overlay, and only then reads the three files through that overlay with
 * Look. The order matters: files read earlier would show the state before recovery. Digest and
 * records are checked separately and share one ok flag, so a bad digest does not stop the records
 * from being shown. RecordView prints decoded records, driven by their field lists.
 */
#include "SaveVerifier.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "OverlaySaveFileSystem.h"
#include "engine/core/Debug.h"
#include "engine/io/HexText.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/core/save/SaveCommit.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveChecksum.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SavePaths.h"
#include "game/core/save/SaveRecordCodec.h"

namespace {

// Text from a file, with control characters shown as \xNN so that it cannot move the cursor
// or end a line of the report.
std::string Printable(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    char b[8];
    for (char c : text) {
        // The cast matters where char is signed: a byte such as 0xC3 would otherwise be negative
        // and pass the test for less than 0x20. With it, UTF-8 bytes go through unchanged, while a
        // newline (0x0A) becomes \x0a.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            std::snprintf(b, sizeof b, "\\x%02x", u);
            s += b;
        } else {
            s += c;
        }
    }
    return s;
}

// A decoded record, member by member in stream order, as its layout lists them.
class RecordView {
public:
    explicit RecordView(std::ostream& out) : out_(out) {}

    template <class R>
    void Members(const R& record, int indent) {
        // Members and Member call each other: a nested record comes back here with its indent
        // raised by 2, so the record types themselves set the depth.
        ForEachSaveField<R>([&](const auto& f) { Member(f.name, record.*f.member, indent); });
    }

private:
    template <class T>
    void Member(std::string_view name, const T& value, int indent) {
        out_ << std::string(static_cast<std::size_t>(indent), ' ') << name << ":";
        if constexpr (IsOptionalRecord<T>()) {
            if (!value) {
                out_ << " null\n";
                return;
            }
            out_ << "\n";
            Members(*value, indent + 2);
        } else if constexpr (IsRecordArray<T>()) {
            if (!value) {
                out_ << " null\n";
                return;
            }
            out_ << " " << value->size() << (value->size() == 1 ? " record\n" : " records\n");
            for (std::size_t i = 0; i < value->size(); ++i) {
                out_ << std::string(static_cast<std::size_t>(indent + 2), ' ') << "[" << i << "]";
                const char* separator = " ";
                ForEachSaveField<typename T::value_type::value_type>([&](const auto& f) {
                    out_ << separator << f.name << " " << Text((*value)[i].*f.member);
                    separator = ", ";
                });
                out_ << "\n";
            }
        } else {
            out_ << " " << Text(value) << "\n";
        }
    }

    template <class T>
    static constexpr bool IsOptionalRecord() {
        if constexpr (requires {
                          typename T::value_type;
                          requires !std::is_same_v<T, std::string>;
                      })
            return std::is_same_v<T, std::optional<typename T::value_type>> && SaveRecord<typename T::value_type>;
        else
            return false;
    }
    template <class T>
    static constexpr bool IsRecordArray() {
        // Looks for an optional holding a container whose elements are records themselves. An
        // optional list of plain numbers has the same outer shape but no record inside, so it
        // gives false and is printed by Text.
        if constexpr (requires { typename T::value_type::value_type; })
            return std::is_same_v<T, std::optional<typename T::value_type>> &&
                   SaveRecord<typename T::value_type::value_type>;
        else
            return false;
    }

    static std::string Text(bool v) { return v ? "true" : "false"; }
    static std::string Text(std::int32_t v) { return std::to_string(v); }
    static std::string Text(std::int64_t v) { return std::to_string(v); }
    static std::string Text(float v) {
        char b[32];
        // to_chars writes the shortest digits that read back as the same float, such as 0.1 rather
        // than 0.100000001. It adds no terminator, so the string's end comes from r.ptr.
        const auto r = std::to_chars(b, b + sizeof b, v);
        return std::string(b, r.ptr);
    }
    static std::string Text(SeasonManagerSeason v) { return v == SeasonManagerSeason::WINTER ? "WINTER" : "SUMMER"; }
    static std::string Text(const std::string& v) {
        std::string quoted(1, '"');
        quoted += Printable(v);
        quoted += '"';
        return quoted;
    }
    template <class E>
    static std::string Text(const std::optional<std::vector<E>>& v) {
        if (!v) return "null";
        std::string s = "[";
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (i > 0) s += std::is_same_v<E, bool> ? " " : ", ";
            // Flags are shown as bare digits without commas: true, false, true becomes [1 0 1],
            // while the integers 4 and 7 become [4, 7]. An empty list gives [], an absent one
            // null.
            if constexpr (std::is_same_v<E, bool>)
                s += (*v)[i] ? "1" : "0";
            else
                s += Text((*v)[i]);
        }
        return s + "]";
    }

    std::ostream& out_;
};

// Three outcomes are told apart: exists is false for a missing file; exists with bytes is a file
// that was read; exists without bytes is one that could not be read. Report depends on this, as an
// unreadable file is a failure where a missing one may not be.
struct Found {
    std::string path;
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;  // exists but cannot be read
    bool exists = false;
};

Found Look(ISaveFileSystem& fs, const std::string& path) {
    Found f;
    f.path = path;
    f.exists = fs.Exists(path);
    if (!f.exists) return f;
    // A failed read is kept as a result, so one unreadable file does not stop the report on the
    // others. Exceptions of other types pass on to Verify.
    try {
        f.bytes = fs.ReadAll(path, PlayerSaveFiles::kMaxFileBytes);
    } catch (const SaveIoError& e) {
        f.error = e.what();
    }
    return f;
}

void Line(std::ostream& out, const char* label, const Found& f) {
    out << label << f.path;
    if (!f.exists) {
        out << "  (missing)\n";
    } else if (!f.bytes) {
        out << "  (cannot be read: " << Printable(f.error) << ")\n";
    } else {
        out << "  (" << f.bytes->size() << " bytes)\n";
    }
}

// What the next start does with an interrupted save (empty if there is none), having done it
// on `next`.
std::string Interruption(ISaveFileSystem& disk, OverlaySaveFileSystem& next, const std::string& folder) {
    if (!SaveCommit(disk).Pending(folder)) return {};
    // Whether the save was committed is read from the real disk before the recovery runs on the
    // overlay. A record that cannot be read or parsed counts as not committed. The flag only
    // shapes the wording below; Recover makes its own decision.
    bool committed = false;
    try {
        const std::string record = SavePaths::Commit(folder);
        committed = disk.Exists(record) && SaveCommit::ParseRecord(disk.ReadAll(record, 4096)).has_value();
    } catch (const SaveIoError&) {
    }
    bool recovered = false;
    {
        engine::LogCapture quiet;  // the recovery's own log lines are the game's, not the report's
        recovered = SaveCommit(next).Recover(folder);
    }
    if (!recovered) return "interrupted save: FOUND, and the next start cannot recover it (see the files above)\n";
    std::string completed;
    for (const std::string& path : {SavePaths::Data(folder), SavePaths::Check(folder), SavePaths::Managers(folder)}) {
        // A path counts as completed if the recovery changed it and it exists afterwards. A path
        // that was only removed is changed as well, but its overlay entry is empty, so Exists is
        // false and it is left out.
        if (next.Changed(path) && next.Exists(path)) completed += (completed.empty() ? "" : ", ") + Printable(path);
    }
    if (completed.empty()) {
        return std::string("interrupted save: ") +
               (committed ? "committed, but nothing of it is left to put in place" : "not committed") +
               "; the next start discards its temporary files and keeps the previous save, checked below\n";
    }
    return std::string("interrupted save: ") +
           (committed ? "committed" : "half put in place by the previous way of saving (its digest proves it)") +
           "; the next start completes it, putting in place " + completed + "; checked below as it will then be\n";
}

}  // namespace

int SaveVerifier::Verify(const std::string& folder, std::ostream& out) {
    try {
        return Report(folder, out);
    } catch (const std::exception& e) {
        // Whatever stops the report still ends it with a result line.
        out << "result: FAILED: " << Printable(e.what()) << "\n";
        return kFailed;
    }
}

int SaveVerifier::Report(const std::string& folderArg, std::ostream& out) {
    namespace fs = std::filesystem;
    PosixSaveFileSystem disk(PosixSaveFileSystem::Durability::NoSync);
    std::string folder = folderArg;
    auto anyBesides = [&](const std::string& f) {
        return disk.Exists(SavePaths::Data(f)) || disk.Exists(SavePaths::Check(f)) ||
               disk.Exists(SavePaths::Managers(f));
    };
    // The path is tried as given first. For a folder "files" that means names such as
    // filesdata.dat beside it; with the slash added it means files/data.dat inside it. The tests'
    // order counts: is_directory is false for an empty string, which keeps back() from being
    // called on one.
    if (!anyBesides(folder) && fs::is_directory(folder) && folder.back() != '/' && anyBesides(folder + "/")) {
        out << "No save files beside \"" << folder << "\" (the game's path rule appends the file "
            << "names to the folder's path); using the files inside it.\n";
        folder += "/";
    }

    // An interrupted save is looked at as the next start will leave it: the game's own
    // recovery runs on an overlay of the disk, which it does not change.
    OverlaySaveFileSystem next(disk);
    // This has to come before the Look calls, since it fills the overlay they read. Its text is
    // held back until the files are listed.
    const std::string interruption = Interruption(disk, next, folder);

    const Found data = Look(next, SavePaths::Data(folder));
    const Found check = Look(next, SavePaths::Check(folder));
    const Found managers = Look(next, SavePaths::Managers(folder));
    Line(out, "player data      ", data);
    Line(out, "player digest    ", check);
    Line(out, "managers' data   ", managers);

    // Anything else the save machinery leaves: interrupted saves, files moved aside.
    const std::string dataName = fs::path(SavePaths::Data(folder)).filename().string();
    const std::string checkName = fs::path(SavePaths::Check(folder)).filename().string();
    const std::string managersName = fs::path(SavePaths::Managers(folder)).filename().string();
    std::vector<std::string> extras;
    std::error_code ec;
    const std::string commitName = fs::path(SavePaths::Commit(folder)).filename().string();
    // With ec given, a folder that cannot be opened yields an empty walk instead of an exception.
    // The walk goes over the real disk, not the overlay, so leftovers that the recovery removes
    // there are still listed.
    for (const auto& e : fs::directory_iterator(SavePaths::DirectoryOf(SavePaths::Data(folder)), ec)) {
        const std::string n = e.path().filename().string();
        if (n == commitName) extras.push_back(e.path().string());
        for (const std::string* base : {&dataName, &checkName, &managersName}) {
            // The name must go on with a dot right after the base name: filesdata.dat.tmp matches
            // filesdata.dat, but filesdata.dat itself and filesdata.dat2 do not. The size test
            // comes first so that the index stays inside the name.
            if (n.size() > base->size() && n.compare(0, base->size(), *base) == 0 && n[base->size()] == '.') {
                extras.push_back(e.path().string());
            }
        }
    }
    std::sort(extras.begin(), extras.end());
    for (const auto& x : extras) {
        const bool tmp = x.size() > 4 && x.compare(x.size() - 4, 4, ".tmp") == 0;
        out << "also found       " << x
            << (tmp || fs::path(x).filename() == commitName ? "  (part of the interrupted save below)\n"
                                                            : "  (kept aside by an earlier start)\n");
    }
    if (!interruption.empty()) out << interruption;

    if (!data.exists && !check.exists && !managers.exists) {
        out << "result: no save files found\n";
        return kNotFound;
    }

    // Failures only clear this flag and the checks go on, so one run can report several. An absent
    // data file does not clear it by itself: a folder with just a managers' file that decodes ends
    // with OK.
    bool ok = true;
    if (data.bytes) {
        const auto digest = SaveChecksum::Of(*data.bytes);
        if (!check.bytes) {
            out << "digest: NOT CHECKED, no readable digest file; the game (useCheckSum) would "
                   "move the "
                   "data aside and start without a save\n";
            ok = false;
        } else if (std::equal(digest.begin(), digest.end(), check.bytes->begin(), check.bytes->end())) {
            out << "digest: OK (SHA-1 " << engine::HexText(digest) << ")\n";
        } else {
            // MatchesAsText only picks the wording: a pair that differs in its bytes fails here
            // even where the game's looser comparison would take it.
            out << "digest: MISMATCH: the data hashes to " << engine::HexText(digest) << ", the digest file holds "
                << engine::HexText(*check.bytes)
                << (SaveChecksum::MatchesAsText(digest, *check.bytes)
                        ? " (the game's UTF-8 text comparison would still accept it)\n"
                        : " (the game would log \"Check sum BAD\" and move both files aside)\n");
            ok = false;
        }
        try {
            const auto r = SaveRecordCodec::DecodePlayer(*data.bytes);
            out << "player record: OK (" << SaveRecordCodec::kPlayerSaveDataClass << ", level " << r.level << ", "
                << (r.houses ? r.houses->size() : 0) << " homes, " << r.totalCornAmount << " acorns)\n";
            RecordView(out).Members(r, 2);
        } catch (const std::exception& e) {
            out << "player record: UNREADABLE: " << Printable(e.what()) << "\n";
            ok = false;
        }
    } else if (data.exists) {
        // Line has already printed why the file could not be read, so only the result changes
        // here.
        ok = false;
    } else if (check.exists) {
        out << "digest: a digest file without a data file (ignored by the game)\n";
        ok = false;
    } else {
        out << "player record: none (a first run for the game)\n";
    }

    if (managers.bytes) {
        try {
            const auto m = SaveRecordCodec::DecodeManagers(*managers.bytes);
            out << "managers' record: OK (" << SaveRecordCodec::kSaveManagerClass << ": items "
                << (m.itemManagerData ? "present" : "absent") << ", child "
                << (m.childManagerData ? "present" : "absent") << ", season "
                << (m.seasonManagerData ? "present" : "absent") << ")\n";
            RecordView(out).Members(m, 2);
        } catch (const std::exception& e) {
            out << "managers' record: UNREADABLE: " << Printable(e.what()) << "\n";
            ok = false;
        }
    } else if (managers.exists) {
        ok = false;
    } else {
        out << "managers' record: none (the season manager's fallback applies)\n";
    }

    out << "result: " << (ok ? "OK" : "FAILED") << "\n";
    return ok ? kOk : kFailed;
}
