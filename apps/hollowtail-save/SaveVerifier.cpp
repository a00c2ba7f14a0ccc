#include "SaveVerifier.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "game/core/save/PlayerSaveFiles.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveChecksum.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SavePaths.h"
#include "game/core/save/SaveRecordCodec.h"

namespace {

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string s;
    char b[4];
    for (auto v : bytes) {
        std::snprintf(b, sizeof b, "%02x", v);
        s += b;
    }
    return s;
}

struct Found {
    std::string path;
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;  // exists but cannot be read
    bool exists = false;
};

Found Look(PosixSaveFileSystem& fs, const std::string& path) {
    Found f;
    f.path = path;
    f.exists = fs.Exists(path);
    if (!f.exists) return f;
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
        out << "  (cannot be read: " << f.error << ")\n";
    } else {
        out << "  (" << f.bytes->size() << " bytes)\n";
    }
}

}  // namespace

int SaveVerifier::Verify(const std::string& folderArg, std::ostream& out) {
    namespace fs = std::filesystem;
    PosixSaveFileSystem disk(PosixSaveFileSystem::Durability::NoSync);
    std::string folder = folderArg;
    auto anyBesides = [&](const std::string& f) {
        return disk.Exists(SavePaths::Data(f)) || disk.Exists(SavePaths::Check(f)) ||
               disk.Exists(SavePaths::Managers(f));
    };
    if (!anyBesides(folder) && fs::is_directory(folder) && folder.back() != '/' &&
        anyBesides(folder + "/")) {
        out << "No save files beside \"" << folder << "\" (the game's path rule appends the file "
            << "names to the folder's path); using the files inside it.\n";
        folder += "/";
    }

    const Found data = Look(disk, SavePaths::Data(folder));
    const Found check = Look(disk, SavePaths::Check(folder));
    const Found managers = Look(disk, SavePaths::Managers(folder));
    Line(out, "player data      ", data);
    Line(out, "player digest    ", check);
    Line(out, "managers' data   ", managers);

    // Anything else the save machinery leaves: interrupted saves, files moved aside.
    const std::string dataName = fs::path(SavePaths::Data(folder)).filename().string();
    const std::string checkName = fs::path(SavePaths::Check(folder)).filename().string();
    const std::string managersName = fs::path(SavePaths::Managers(folder)).filename().string();
    std::vector<std::string> extras;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(SavePaths::DirectoryOf(SavePaths::Data(folder)), ec)) {
        const std::string n = e.path().filename().string();
        for (const std::string* base : {&dataName, &checkName, &managersName}) {
            if (n.size() > base->size() && n.compare(0, base->size(), *base) == 0 && n[base->size()] == '.') {
                extras.push_back(e.path().string());
            }
        }
    }
    std::sort(extras.begin(), extras.end());
    for (const auto& x : extras) {
        const bool tmp = x.size() > 4 && x.compare(x.size() - 4, 4, ".tmp") == 0;
        out << "also found       " << x
            << (tmp ? "  (an interrupted save: the next start completes or discards it)\n"
                    : "  (kept aside by an earlier start)\n");
    }

    if (!data.exists && !check.exists && !managers.exists) {
        out << "result: no save files found\n";
        return kNotFound;
    }

    bool ok = true;
    if (data.bytes) {
        const auto digest = SaveChecksum::Of(*data.bytes);
        if (!check.bytes) {
            out << "digest: NOT CHECKED, no readable digest file; the game (useCheckSum) would move the "
                   "data aside and start without a save\n";
            ok = false;
        } else if (std::equal(digest.begin(), digest.end(), check.bytes->begin(), check.bytes->end())) {
            out << "digest: OK (SHA-1 " << Hex(digest) << ")\n";
        } else {
            out << "digest: MISMATCH: the data hashes to " << Hex(digest) << ", the digest file holds "
                << Hex(*check.bytes)
                << (SaveChecksum::MatchesAsText(digest, *check.bytes)
                        ? " (the game's UTF-8 text comparison would still accept it)\n"
                        : " (the game would log \"Check sum BAD\" and move both files aside)\n");
            ok = false;
        }
        try {
            const auto r = SaveRecordCodec::DecodePlayer(*data.bytes);
            out << "player record: OK (" << SaveRecordCodec::kPlayerSaveDataClass << ", level " << r.level
                << ", " << (r.houses ? r.houses->size() : 0) << " homes, " << r.totalCornAmount
                << " acorns)\n";
        } catch (const std::exception& e) {
            out << "player record: UNREADABLE: " << e.what() << "\n";
            ok = false;
        }
    } else if (data.exists) {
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
        } catch (const std::exception& e) {
            out << "managers' record: UNREADABLE: " << e.what() << "\n";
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
