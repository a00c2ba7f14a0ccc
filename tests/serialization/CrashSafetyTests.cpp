// Crash-safe saving: a crash after any step of a save (and during the recovery that follows)
// leaves the old or the new record, never a loss.
//
// Two seams: CrashingFileSystem runs the real POSIX file system and "crashes" (throws an
// exception no save code catches, and refuses every later call) before the Nth mutating step,
// optionally after writing half of the file it was writing (a torn write). ModelFileSystem
// is an in-memory disk whose directory changes become durable only at SyncDirectory, so a
// power loss can keep any subset of the changes made since; every such subset is checked.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "SaveTestSupport.h"
#include "engine/core/Debug.h"
#include "game/core/save/GameSaveFiles.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SaveRecordCodec.h"

using savetest::TempDir;

namespace {

// Not derived from std::exception: nothing in the save code handles it, like a real crash.
struct SimulatedCrash {};

class CrashingFileSystem : public ISaveFileSystem {
public:
    // Crashes before mutating step `crashAt` (0-based); with `tornWrite`, a WriteFile at that
    // step first writes half of its bytes.
    CrashingFileSystem(ISaveFileSystem& real, int crashAt, bool tornWrite)
        : real_(real), crashAt_(crashAt), torn_(tornWrite) {}

    int steps() const { return steps_; }

    bool Exists(const std::string& path) override {
        Alive();
        return real_.Exists(path);
    }
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) override {
        Alive();
        return real_.ReadAll(path, maxBytes);
    }
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
        if (Crashing() && torn_) {
            real_.WriteFile(path, bytes.first(bytes.size() / 2));
            Crash();
        }
        Step([&] { real_.WriteFile(path, bytes); });
    }
    void Rename(const std::string& from, const std::string& to) override {
        Step([&] { real_.Rename(from, to); });
    }
    void Remove(const std::string& path) override {
        Step([&] { real_.Remove(path); });
    }
    void SyncDirectory(const std::string& directory) override {
        Step([&] { real_.SyncDirectory(directory); });
    }

private:
    void Alive() const {
        if (crashed_) throw SimulatedCrash{};
    }
    bool Crashing() const { return !crashed_ && steps_ == crashAt_; }
    [[noreturn]] void Crash() {
        crashed_ = true;
        throw SimulatedCrash{};
    }
    void Step(const std::function<void()>& op) {
        Alive();
        if (steps_ == crashAt_) Crash();
        op();
        ++steps_;
    }

    ISaveFileSystem& real_;
    int crashAt_;
    bool torn_;
    int steps_ = 0;
    bool crashed_ = false;
};

PlayerManagerSaveData OldRecord() { return SaveRecordCodec::DecodePlayer(savetest::Fixture("player-rich.dat")); }
PlayerManagerSaveData NewRecord() {
    auto r = OldRecord();
    r.level = 6;
    r.totalExp += 500;
    r.houses->push_back({0, 5, 60, 0, 30, false, 0, true});
    r.productName->push_back("skin_new");
    r.productState->push_back(true);
    return r;
}

// After the crash, the folder must load (with the digest checked) to the old or the new
// record, and leave nothing behind but the pair.
void ExpectOldOrNew(TempDir& dir, bool hadOld, bool saveCompleted, std::set<std::string>& seen,
                    const std::string& where) {
    PosixSaveFileSystem disk;
    PlayerSaveFiles files(disk);
    const auto result = files.Load(dir.folder(), true);
    if (result.outcome == PlayerLoadOutcome::NoSave) {
        EXPECT_FALSE(hadOld) << where << ": the old save was lost";
        EXPECT_FALSE(saveCompleted) << where;
        seen.insert("none");
    } else {
        ASSERT_EQ(result.outcome, PlayerLoadOutcome::Loaded) << where << ": " << result.detail;
        ASSERT_TRUE(result.record.has_value());
        const bool isOld = *result.record == OldRecord();
        const bool isNew = *result.record == NewRecord();
        EXPECT_TRUE(isOld || isNew) << where;
        if (saveCompleted) {
            EXPECT_TRUE(isNew) << where << ": a completed save was not kept";
        }
        seen.insert(isNew ? "new" : "old");
    }
    std::vector<std::string> expected;
    if (result.outcome == PlayerLoadOutcome::Loaded) expected = {"filescheck.dat", "filesdata.dat"};
    EXPECT_EQ(dir.List(), expected) << where;
}

class PlayerCrash : public ::testing::TestWithParam<bool> {};  // with or without an old save

TEST_P(PlayerCrash, ACrashAfterAnyStepOfASaveLosesNothing) {
    const bool hadOld = GetParam();
    engine::LogCapture quiet;
    std::set<std::string> seen;
    int totalSteps = -1;
    for (int k = 0; totalSteps < 0 || k <= totalSteps; ++k) {
        for (bool torn : {false, true}) {
            TempDir dir;
            PosixSaveFileSystem disk;
            if (hadOld) {
                ASSERT_TRUE(PlayerSaveFiles(disk).Save(dir.folder(), OldRecord()));
            }
            CrashingFileSystem crashing(disk, k, torn);
            bool completed = false;
            try {
                completed = PlayerSaveFiles(crashing).Save(dir.folder(), NewRecord());
                ASSERT_TRUE(completed);
                totalSteps = crashing.steps();
            } catch (const SimulatedCrash&) {
            }
            ExpectOldOrNew(dir, hadOld, completed, seen,
                           "crash before step " + std::to_string(k) + (torn ? " (torn write)" : ""));
        }
    }
    EXPECT_GE(totalSteps, 7);  // two writes, two renames, three directory flushes
    EXPECT_TRUE(seen.count("new"));
    EXPECT_TRUE(seen.count(hadOld ? "old" : "none"));
}

TEST_P(PlayerCrash, ACrashDuringTheRecoveryLosesNothingEither) {
    const bool hadOld = GetParam();
    engine::LogCapture quiet;
    std::set<std::string> seen;
    for (int k = 0; k < 8; ++k) {
        for (int j = 0; j < 8; ++j) {
            TempDir dir;
            PosixSaveFileSystem disk;
            if (hadOld) {
                ASSERT_TRUE(PlayerSaveFiles(disk).Save(dir.folder(), OldRecord()));
            }
            CrashingFileSystem first(disk, k, false);
            try {
                PlayerSaveFiles(first).Save(dir.folder(), NewRecord());
            } catch (const SimulatedCrash&) {
            }
            // The next start crashes too, somewhere in its recovery or load.
            CrashingFileSystem second(disk, j, true);
            try {
                PlayerSaveFiles(second).Load(dir.folder(), true);
            } catch (const SimulatedCrash&) {
            }
            ExpectOldOrNew(dir, hadOld, false, seen,
                           "save crash " + std::to_string(k) + ", recovery crash " + std::to_string(j));
        }
    }
    EXPECT_TRUE(seen.count("new"));
}

INSTANTIATE_TEST_SUITE_P(Saves, PlayerCrash, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OverAnOldSave" : "FirstSave"; });

TEST(ManagersCrash, ACrashAfterAnyStepOfASaveLosesNothing) {
    engine::LogCapture quiet;
    const auto oldRecord = SaveRecordCodec::DecodeManagers(savetest::Fixture("managers-full.dat"));
    const auto newRecord = SaveRecordCodec::DecodeManagers(savetest::Fixture("managers-no-items.dat"));
    int totalSteps = -1;
    for (int k = 0; totalSteps < 0 || k <= totalSteps; ++k) {
        for (bool torn : {false, true}) {
            TempDir dir;
            PosixSaveFileSystem disk;
            ASSERT_TRUE(ManagersSaveFile(disk).Save(dir.folder(), oldRecord));
            CrashingFileSystem crashing(disk, k, torn);
            bool completed = false;
            try {
                completed = ManagersSaveFile(crashing).Save(dir.folder(), newRecord);
                totalSteps = crashing.steps();
            } catch (const SimulatedCrash&) {
            }
            const auto result = ManagersSaveFile(disk).Load(dir.folder());
            ASSERT_EQ(result.outcome, ManagersLoadOutcome::Loaded) << "crash before step " << k;
            EXPECT_TRUE(result.record == oldRecord || result.record == newRecord);
            if (completed) {
                EXPECT_EQ(result.record, newRecord);
            }
            EXPECT_EQ(dir.List(), (std::vector<std::string>{"filesManagersData.dat"}));
        }
    }
}

// --- Power loss: directory changes not yet flushed may be lost in any combination ------------

class ModelFileSystem : public ISaveFileSystem {
public:
    using Inode = std::shared_ptr<std::vector<std::uint8_t>>;
    using Entries = std::map<std::string, Inode>;

    ModelFileSystem() = default;
    explicit ModelFileSystem(Entries state) : live_(state), durable_(std::move(state)) {}

    bool Exists(const std::string& path) override { return live_.count(path) != 0; }
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t) override {
        auto it = live_.find(path);
        if (it == live_.end()) throw SaveIoError("no file " + path);
        return *it->second;
    }
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
        auto it = live_.find(path);
        if (it != live_.end()) {
            it->second->assign(bytes.begin(), bytes.end());  // in place, flushed
            return;
        }
        auto inode = std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        live_[path] = inode;
        pending_.push_back({Op::Create, path, {}, inode});
    }
    void Rename(const std::string& from, const std::string& to) override {
        auto it = live_.find(from);
        if (it == live_.end()) throw SaveIoError("no file " + from);
        live_[to] = it->second;
        live_.erase(from);
        pending_.push_back({Op::Rename, from, to, {}});
    }
    void Remove(const std::string& path) override {
        if (live_.erase(path)) pending_.push_back({Op::Remove, path, {}, {}});
    }
    void SyncDirectory(const std::string&) override {
        durable_ = live_;
        pending_.clear();
    }

    // Every state a power loss now could leave: the flushed entries plus any subset of the
    // later directory changes, applied in order.
    std::vector<Entries> CrashStates() const {
        std::vector<Entries> states;
        for (std::size_t mask = 0; mask < (std::size_t{1} << pending_.size()); ++mask) {
            Entries s = durable_;
            for (std::size_t i = 0; i < pending_.size(); ++i) {
                if (!(mask & (std::size_t{1} << i))) continue;
                const Op& op = pending_[i];
                if (op.kind == Op::Create) {
                    s[op.a] = op.inode;
                } else if (op.kind == Op::Rename) {
                    if (auto it = s.find(op.a); it != s.end()) {
                        s[op.b] = it->second;
                        s.erase(op.a);
                    }
                } else {
                    s.erase(op.a);
                }
            }
            // Contents are copied: the next run must not share buffers with this one.
            for (auto& [name, inode] : s) inode = std::make_shared<std::vector<std::uint8_t>>(*inode);
            states.push_back(std::move(s));
        }
        return states;
    }

private:
    struct Op {
        enum Kind { Create, Rename, Remove } kind;
        std::string a, b;
        Inode inode;
    };
    Entries live_, durable_;
    std::vector<Op> pending_;
};

// --- The whole game's save: the player's pair and the managers' file in one commit -----------

SaveManagerSaveDataClass OldManagers() {
    return SaveRecordCodec::DecodeManagers(savetest::Fixture("managers-full.dat"));
}
SaveManagerSaveDataClass NewManagers() {
    return SaveRecordCodec::DecodeManagers(savetest::Fixture("managers-no-items.dat"));
}

// The game's start: the managers' file first (start-up), then the player's pair ("Menu").
// Which moment the three files come from: "old", "new", or a failure.
std::string LoadedMoment(ISaveFileSystem& fs, const std::string& folder, const std::string& where) {
    const auto managers = ManagersSaveFile(fs).Load(folder);
    const auto player = PlayerSaveFiles(fs).Load(folder, true);
    EXPECT_EQ(managers.outcome, ManagersLoadOutcome::Loaded) << where;
    EXPECT_EQ(player.outcome, PlayerLoadOutcome::Loaded) << where << ": " << player.detail;
    if (managers.outcome != ManagersLoadOutcome::Loaded || !player.record) return "lost";
    if (*player.record == OldRecord() && managers.record == OldManagers()) return "old";
    if (*player.record == NewRecord() && managers.record == NewManagers()) return "new";
    ADD_FAILURE() << where << ": the files come from different moments";
    return "mixed";
}

void SaveOldGame(ISaveFileSystem& fs, const std::string& folder) {
    const auto player = OldRecord();
    const auto managers = OldManagers();
    ASSERT_TRUE(GameSaveFiles(fs).Save(folder, &player, &managers));
}

bool SaveNewGame(ISaveFileSystem& fs, const std::string& folder) {
    const auto player = NewRecord();
    const auto managers = NewManagers();
    return GameSaveFiles(fs).Save(folder, &player, &managers);
}

const std::vector<std::string> kGameFiles = {"filesManagersData.dat", "filescheck.dat", "filesdata.dat"};

TEST(GameCrash, ACrashAfterAnyStepOfTheGamesSaveKeepsItsThreeFilesFromOneMoment) {
    engine::LogCapture quiet;
    std::set<std::string> seen;
    int totalSteps = -1;
    for (int k = 0; totalSteps < 0 || k <= totalSteps; ++k) {
        for (bool torn : {false, true}) {
            TempDir dir;
            PosixSaveFileSystem disk;
            SaveOldGame(disk, dir.folder());
            CrashingFileSystem crashing(disk, k, torn);
            bool completed = false;
            try {
                completed = SaveNewGame(crashing, dir.folder());
                ASSERT_TRUE(completed);
                totalSteps = crashing.steps();
            } catch (const SimulatedCrash&) {
            }
            const std::string where = "crash before step " + std::to_string(k) + (torn ? " (torn write)" : "");
            const std::string moment = LoadedMoment(disk, dir.folder(), where);
            if (completed) {
                EXPECT_EQ(moment, "new") << where << ": a completed save was not kept";
            }
            seen.insert(moment);
            EXPECT_EQ(dir.List(), kGameFiles) << where;
        }
    }
    EXPECT_GE(totalSteps, 10);  // three writes, the record, three renames, its removal, the flushes
    EXPECT_EQ(seen, (std::set<std::string>{"new", "old"}));
}

TEST(GameCrash, ACrashDuringTheRecoveryKeepsThemFromOneMomentToo) {
    engine::LogCapture quiet;
    std::set<std::string> seen;
    for (int k = 0; k < 14; ++k) {
        for (int j = 0; j < 10; ++j) {
            TempDir dir;
            PosixSaveFileSystem disk;
            SaveOldGame(disk, dir.folder());
            CrashingFileSystem first(disk, k, false);
            try {
                SaveNewGame(first, dir.folder());
            } catch (const SimulatedCrash&) {
            }
            CrashingFileSystem second(disk, j, true);
            try {
                ManagersSaveFile(second).Load(dir.folder());
            } catch (const SimulatedCrash&) {
            }
            const std::string where = "save crash " + std::to_string(k) + ", recovery crash " + std::to_string(j);
            seen.insert(LoadedMoment(disk, dir.folder(), where));
            EXPECT_EQ(dir.List(), kGameFiles) << where;
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"new", "old"}));
}

TEST(GameCrash, APowerLossAtAnyStepKeepsThemFromOneMoment) {
    engine::LogCapture quiet;
    const std::string folder = "/save/files";
    std::set<std::string> seen;
    int totalSteps = -1;
    for (int k = 0; totalSteps < 0 || k <= totalSteps; ++k) {
        ModelFileSystem disk;
        SaveOldGame(disk, folder);
        CrashingFileSystem crashing(disk, k, false);
        try {
            SaveNewGame(crashing, folder);
            totalSteps = crashing.steps();
        } catch (const SimulatedCrash&) {
        }
        for (auto& state : disk.CrashStates()) {
            ModelFileSystem after(state);
            seen.insert(LoadedMoment(after, folder, "power loss before step " + std::to_string(k)));
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"new", "old"}));
}

TEST(PowerLoss, AnyLossOfUnflushedDirectoryChangesKeepsTheOldOrTheNewSave) {
    engine::LogCapture quiet;
    const std::string folder = "/save/files";
    std::set<std::string> seen;
    std::size_t statesChecked = 0;
    int totalSteps = -1;
    for (int k = 0; totalSteps < 0 || k <= totalSteps; ++k) {
        ModelFileSystem disk;
        ASSERT_TRUE(PlayerSaveFiles(disk).Save(folder, OldRecord()));
        CrashingFileSystem crashing(disk, k, false);
        try {
            PlayerSaveFiles(crashing).Save(folder, NewRecord());
            totalSteps = crashing.steps();
        } catch (const SimulatedCrash&) {
        }
        for (auto& state : disk.CrashStates()) {
            ++statesChecked;
            ModelFileSystem after(state);
            const auto result = PlayerSaveFiles(after).Load(folder, true);
            ASSERT_EQ(result.outcome, PlayerLoadOutcome::Loaded) << "crash before step " << k << ": " << result.detail;
            const bool isOld = *result.record == OldRecord(), isNew = *result.record == NewRecord();
            EXPECT_TRUE(isOld || isNew) << "crash before step " << k;
            seen.insert(isNew ? "new" : "old");
            // And a second start (after recovery) agrees with the first.
            EXPECT_EQ(PlayerSaveFiles(after).Load(folder, true).record, result.record);
        }
    }
    EXPECT_GT(statesChecked, 10u);
    EXPECT_EQ(seen, (std::set<std::string>{"new", "old"}));
}

TEST(PowerLoss, InPlaceWritingWouldLoseTheSave) {
    // What the protocol prevents: writing data.dat, then check.dat, in place.
    // A crash between the two leaves a new data.dat with the old digest; the next start
    // finds "Check sum BAD" and sets both aside: the progress is no longer loaded.
    engine::LogCapture log;
    ModelFileSystem disk;
    const std::string folder = "/save/files";
    ASSERT_TRUE(PlayerSaveFiles(disk).Save(folder, OldRecord()));
    disk.WriteFile("/save/filesdata.dat", SaveRecordCodec::Encode(NewRecord()));  // written in place
    // crash here, before step 4
    const auto result = PlayerSaveFiles(disk).Load(folder, true);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::ChecksumBad);
    EXPECT_TRUE(log.Contains("Check sum BAD"));
    EXPECT_FALSE(disk.Exists("/save/filesdata.dat"));
}

}  // namespace
