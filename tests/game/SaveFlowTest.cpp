// The game's save files through its managers: start-up, scene loads and the quit notification.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/wiring/SaveManager.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveIoError.h"
#include "game/core/save/SavePaths.h"
#include "game/core/save/SaveRecordCodec.h"
#include "game/family/ChildManager.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "tests/support/HostilePipe.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// A player record with values that differ from a fresh start, so a field lost between saving and
// loading shows up in an equality check.
PlayerManager::SaveData RichRecord() {
    PlayerManager::SaveData r;
    // Consistent with level 12 and the homes, as the menu refreshes these from the live values.
    r.level = 12;
    r.maxExp = 265;
    r.maxHealth = 210;
    r.curExp = 17;
    // Larger than 4294967295, so storing it in 32 bits anywhere on the way would change it.
    r.totalExp = 5000000123;
    r.totalCornAmount = 20;
    r.houses = std::vector<PlayerManager::HouseData>{{0, 20, 20, 0, 20, true, 85, true}};
    // The two lists run in parallel: productState[i] belongs to productName[i]. "ginger" is saved
    // as not owned, which lets the tests tell a kept state from one the store filled in.
    r.productName = std::vector<std::string>{"default", "ginger"};
    r.productState = std::vector<bool>{true, false};
    return r;
}

// The managers' half of a save. The round-trip test finds its values again in the live managers: 4
// as curDigged, 2 as childStage, WINTER as the season and 12.5 as its clock.
SaveManager::SaveDataClass ManagersRecord() {
    SaveManager::SaveDataClass r;
    r.itemManagerData = ItemManagerSaveDataClass{std::vector<bool>{true, false}, std::vector<bool>{false}, 4};
    r.childManagerData = ChildManagerSaveDataClass{2, 0.5375f, 25};
    r.seasonManagerData =
        SeasonManagerSaveDataClass{SeasonManager::Season::WINTER, SeasonManager::Season::SUMMER, 12.5f};
    return r;
}

// A game started on the real start-up content with its data folder at "<tmp>/files".
struct SaveFlowTest : ::testing::Test {
    void TearDown() override { game.reset(); }
    // Save files a test wants loaded must be on disk before this call, because the load happens
    // within it. It can be called repeatedly to start afresh on whatever files are there by then.
    void BootGame() {
        // Without this the assignment below would build the new world while the old one still
        // lived, and two games would share one data folder.
        game.reset();
        game = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), folder});
        StartGame(*game);
        game->Step(1.0 / 60);  // "Preload" hands over to "Menu"
    }
    // Ends the game through the runner so that the quit notification goes out and triggers the
    // save. The world object survives, and the files can be examined right after.
    void Quit() { platform::HeadlessRunner(*game).Run({1, std::nullopt, 1.0 / 60}); }

    // Declaration order counts: folder is built from dir, so dir must come first, and members are
    // destroyed in reverse, which keeps the directory in place until the others are gone.
    test::TempDir dir;
    std::string folder = dir.path() + "/files";
    std::unique_ptr<engine::World> game;
};

// The data folder's path serves as a bare prefix: "<tmp>/files" and "data.dat" give
// "<tmp>/filesdata.dat", with no separator. The last check fails if someone joins them as folder
// and file. Starting without saves also shows that a first run writes all three files.
TEST_F(SaveFlowTest, FilesFollowThePathRuleBesideTheDataFolder) {
    BootGame();
    Quit();
    EXPECT_TRUE(fs::exists(dir.path() + "/filesdata.dat"));
    EXPECT_TRUE(fs::exists(dir.path() + "/filescheck.dat"));
    EXPECT_TRUE(fs::exists(dir.path() + "/filesManagersData.dat"));
    EXPECT_FALSE(fs::exists(folder + "/data.dat"));
}

TEST_F(SaveFlowTest, ARecordWrittenBeforeIsReadInTheMenuAndWrittenBackOnQuit) {
    ASSERT_TRUE(PlayerSaveFiles().Save(folder, RichRecord()));
    ASSERT_TRUE(ManagersSaveFile().Save(folder, ManagersRecord()));
    // Has to exist before the boot, since the checksum message is logged during it.
    engine::LogCapture log;
    BootGame();
    EXPECT_TRUE(log.Contains("Check sum OKAY"));
    // dataLoadComplete says the load attempt is over, haveData that it brought a record. After a
    // refused file the first is true and the second false.
    EXPECT_TRUE(Managers::Of(*game).playerManager->dataLoadComplete);
    EXPECT_TRUE(Managers::Of(*game).playerManager->haveData);
    ASSERT_TRUE(Managers::Of(*game).playerManager->loadedData);
    EXPECT_EQ(*Managers::Of(*game).playerManager->loadedData, RichRecord());
    // The managers' record reached the three managers at start-up.
    EXPECT_EQ(Managers::Of(*game).seasonManager->curSeason, SeasonManager::Season::WINTER);
    EXPECT_FLOAT_EQ(Managers::Of(*game).seasonManager->curSeason_Cooldown_Mins, 12.5f);
    EXPECT_EQ(Managers::Of(*game).childManager->childStage, 2);
    EXPECT_EQ(Managers::Of(*game).itemManager->curDigged, 4);
    EXPECT_TRUE(game->FindFirstOfType<SaveManager>()->dataLoadComplete);

    Quit();
    PlayerLoadResult again = PlayerSaveFiles().Load(folder, true);
    ASSERT_EQ(again.outcome, PlayerLoadOutcome::Loaded);
    // The store keeps the saved pairs and owns every catalogue skin the save lacked.
    PlayerManager::SaveData expected = RichRecord();
    ASSERT_TRUE(again.record->productName && again.record->productState);
    const auto& names = *again.record->productName;
    const auto& states = *again.record->productState;
    ASSERT_EQ(names.size(), states.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A saved name takes its state from the same index: "ginger" is at 1, so it must come back
        // as false. A name not found gives end() and must be owned.
        const auto saved = std::find(expected.productName->begin(), expected.productName->end(), names[i]);
        const bool owned =
            saved == expected.productName->end()
                ? true
                : static_cast<bool>(
                      (*expected.productState)[static_cast<std::size_t>(saved - expected.productName->begin())]);
        EXPECT_EQ(states[i], owned) << names[i];
    }
    // If no skin had been added, the rule for missing ones would have passed without being tried.
    EXPECT_GT(names.size(), expected.productName->size());
    // The lists were checked pair by pair above, so they are copied into the expectation; the
    // comparison that follows then holds the remaining fields to their exact saved values.
    expected.productName = names;
    expected.productState = states;
    EXPECT_EQ(*again.record, expected);
    ManagersLoadResult managers = ManagersSaveFile().Load(folder);
    ASSERT_EQ(managers.outcome, ManagersLoadOutcome::Loaded);
    EXPECT_EQ(managers.record, ManagersRecord());
}

TEST_F(SaveFlowTest, PauseAndResumeSaveOnceTheLoadHasCompleted) {
    BootGame();
    // Clears whatever the boot may have written, so a file found afterwards must come from the
    // pause. Removing a path that does not exist just returns false.
    fs::remove(dir.path() + "/filesdata.dat");
    fs::remove(dir.path() + "/filesManagersData.dat");
    game->application().NotifyPause(true);
    EXPECT_TRUE(fs::exists(dir.path() + "/filesdata.dat"));
    EXPECT_TRUE(fs::exists(dir.path() + "/filesManagersData.dat"));
    // Removed once more so that the resume has to write it itself; otherwise the pause's file
    // would satisfy the check.
    fs::remove(dir.path() + "/filesdata.dat");
    game->application().NotifyPause(false);
    EXPECT_TRUE(fs::exists(dir.path() + "/filesdata.dat"));
}

// The entries of `dir` named `file` + "." + `tag` + "-<time>" (files kept aside).
std::vector<fs::path> KeptAside(const std::string& dir, const std::string& file, const std::string& tag) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The file itself does not match, as its name stops before the tag. Directory order is
        // unspecified, so callers check the count before they use the first entry.
        if (entry.path().filename().string().starts_with(file + "." + tag + "-")) found.push_back(entry.path());
    }
    return found;
}

// Reads byte for byte. A file that cannot be opened gives an empty string, not an error, which
// lets a snapshot of several files include a missing one.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SaveFlowTest, AReferenceSaveWrittenBackKeepsTheOrderOfItsSkins) {
    const std::string text = Contents(test::FixturesDir() + "/saves/player-rich.dat");
    const std::vector<std::uint8_t> fixture(text.begin(), text.end());
    const PlayerManager::SaveData reference = SaveRecordCodec::DecodePlayer(fixture);
    ASSERT_TRUE(reference.productName && reference.productState);
    // Unsorted names are a precondition: were they in order already, a store that sorted them on
    // saving would pass unnoticed.
    ASSERT_FALSE(std::is_sorted(reference.productName->begin(), reference.productName->end()));
    ASSERT_TRUE(PlayerSaveFiles().Save(folder, reference));
    BootGame();
    Quit();
    const PlayerLoadResult again = PlayerSaveFiles().Load(folder, true);
    ASSERT_TRUE(again.record && again.record->productName && again.record->productState);
    const auto& names = *again.record->productName;
    const auto& states = *again.record->productState;
    // Guards the iterator arithmetic below, which would run past the end if fewer skins came back
    // than went in.
    ASSERT_GE(names.size(), reference.productName->size());
    // The file's pairs first, in its order; skins it lacked after them.
    EXPECT_EQ(std::vector<std::string>(names.begin(),
                                       names.begin() + static_cast<std::ptrdiff_t>(reference.productName->size())),
              *reference.productName);
    EXPECT_EQ(
        std::vector<bool>(states.begin(), states.begin() + static_cast<std::ptrdiff_t>(reference.productState->size())),
        *reference.productState);
    // Re-encoding the record with only the skins' arrays swapped in gives back the file's bytes
    // where nothing else changed.
    PlayerManager::SaveData unchanged = reference;
    unchanged.productName = std::vector<std::string>(
        names.begin(), names.begin() + static_cast<std::ptrdiff_t>(reference.productName->size()));
    unchanged.productState =
        std::vector<bool>(states.begin(), states.begin() + static_cast<std::ptrdiff_t>(reference.productState->size()));
    EXPECT_TRUE(SaveRecordCodec::Encode(unchanged) == fixture);
}

TEST_F(SaveFlowTest, ABadDigestMovesThePlayersFilesAsideAndKeepsTheManagers) {
    ASSERT_TRUE(PlayerSaveFiles().Save(folder, RichRecord()));
    ASSERT_TRUE(ManagersSaveFile().Save(folder, ManagersRecord()));
    {
        // Opening with both in and out keeps the existing content, where out alone would empty the
        // file. One byte at offset 100 is replaced, and the inner scope closes the stream so the
        // change is on disk before it is read.
        std::fstream f(dir.path() + "/filesdata.dat", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(100);
        f.put('\x7f');
    }
    // Copied before the boot, which moves both files to new names; the copies later show that the
    // move altered nothing.
    const std::string tampered = Contents(dir.path() + "/filesdata.dat");
    const std::string digest = Contents(dir.path() + "/filescheck.dat");
    engine::LogCapture log;
    BootGame();
    EXPECT_TRUE(log.Contains("Check sum BAD"));
    EXPECT_FALSE(Managers::Of(*game).playerManager->haveData);
    EXPECT_TRUE(Managers::Of(*game).playerManager->dataLoadComplete);  // continues as a first run
    EXPECT_FALSE(fs::exists(dir.path() + "/filesdata.dat"));
    EXPECT_FALSE(fs::exists(dir.path() + "/filescheck.dat"));
    // The managers' file has its own load, so trouble with the player's pair must not touch it.
    EXPECT_TRUE(fs::exists(dir.path() + "/filesManagersData.dat"));
    // Nothing the player had is destroyed: both files are kept aside as they were.
    const auto data = KeptAside(dir.path(), "filesdata.dat", "checksum-bad");
    const auto check = KeptAside(dir.path(), "filescheck.dat", "checksum-bad");
    ASSERT_EQ(data.size(), 1u);
    ASSERT_EQ(check.size(), 1u);
    EXPECT_EQ(Contents(data[0]), tampered);
    EXPECT_EQ(Contents(check[0]), digest);
}

// --- Hostile files in place of a save file, through the real start ---------------------------

enum class Hostile { Pipe, Directory, Garbage };

// One way of spoiling one save file, with what the game should make of it. The test body is
// shared, so a new kind of hostile file also needs a branch where it is created and one where it
// is recognised after the move.
struct HostileCase {
    const char* name;
    const char* file;  // replaced by the hostile thing
    Hostile what;
    // Needed for the digest case: a digest matters when there is player data beside it to verify.
    bool playerSaved;  // a good player's pair is there first
    const char* tag;   // how the file kept aside is marked
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

const HostileCase kHostileCases[] = {
    {"PipeAsPlayerData", "filesdata.dat", Hostile::Pipe, false, "unreadable"},
    {"PipeAsPlayerDigest", "filescheck.dat", Hostile::Pipe, true, "unverified"},
    {"PipeAsManagersData", "filesManagersData.dat", Hostile::Pipe, false, "unreadable"},
    {"DirectoryAsManagersData", "filesManagersData.dat", Hostile::Directory, false, "unreadable"},
    {"GarbageAsManagersData", "filesManagersData.dat", Hostile::Garbage, false, "unreadable"},
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
struct HostileSaveFileTest : SaveFlowTest, ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSaveFileTest, IsRefusedWithoutBlockingKeptAsideWithAWarningAndTheGameGoesOn) {
    const HostileCase& c = GetParam();
    if (c.playerSaved) {
        ASSERT_TRUE(PlayerSaveFiles().Save(folder, RichRecord()));
    }
    const std::string path = dir.path() + "/" + c.file;
    // Makes room when a good pair was saved first: neither a pipe nor a directory can be created
    // over an existing file.
    fs::remove(path);
    // Kept outside the branch so that the pipe outlives the boot and can then be asked whether a
    // reader got stuck on it.
    std::optional<test::HostilePipe> pipe;
    if (c.what == Hostile::Pipe) pipe.emplace(path);
    if (c.what == Hostile::Directory) fs::create_directory(path);
    if (c.what == Hostile::Garbage) std::ofstream(path) << "not a save";

    engine::LogCapture log;
    BootGame();
    if (pipe) {
        EXPECT_FALSE(pipe->freedABlockedReader()) << "the game waited on the pipe";
    }

    std::size_t warnings = 0;
    for (const auto& line : log.lines()) {
        // The condition counts as 1 or 0. A warning that gives the moved file's full name counts
        // too, since that name begins with path, so a second message about the move would break
        // the count.
        warnings += line.level == engine::LogLevel::Warning && line.text.find(path) != std::string::npos;
    }
    EXPECT_EQ(warnings, 1u) << "one warning naming " << path;
    const auto aside = KeptAside(dir.path(), c.file, c.tag);
    ASSERT_EQ(aside.size(), 1u) << c.file << " kept aside as ." << c.tag << "-<time>";
    // Shows that the thing itself was moved, not replaced by a copy. The pipe is judged by its
    // type without being opened, since opening a FIFO for reading can block until a writer comes.
    switch (c.what) {
        case Hostile::Pipe: EXPECT_EQ(fs::symlink_status(aside[0]).type(), fs::file_type::fifo); break;
        case Hostile::Directory: EXPECT_TRUE(fs::is_directory(aside[0])); break;
        case Hostile::Garbage: EXPECT_EQ(Contents(aside[0]), "not a save"); break;
    }

    // That part starts fresh, and the game goes on and saves it anew.
    EXPECT_TRUE(Managers::Of(*game).playerManager->dataLoadComplete);
    // Both flags are false in all five cases: none saves a managers' record beforehand, and the
    // one good player's pair has lost its digest, without which its data is not accepted.
    EXPECT_FALSE(Managers::Of(*game).playerManager->haveData);
    EXPECT_FALSE(Managers::Of(*game).seasonManager->haveData);
    EXPECT_TRUE(game->FindFirstOfType<SaveManager>()->dataLoadComplete);
    // The hostile entry has left the original path, so the quit can write a regular file there and
    // the loads below succeed.
    Quit();
    EXPECT_EQ(PlayerSaveFiles().Load(folder, true).outcome, PlayerLoadOutcome::Loaded);
    EXPECT_EQ(ManagersSaveFile().Load(folder).outcome, ManagersLoadOutcome::Loaded);
    EXPECT_EQ(KeptAside(dir.path(), c.file, c.tag).size(), 1u);  // and the save left it alone
}

// The generator makes the case name the last part of the test name, as in ".../PipeAsPlayerData".
// Names must be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SaveFlow, HostileSaveFileTest, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFlowTest, AManagersFileThatCannotBeDecodedLogsItsErrorForTheSaveManager) {
    const std::string path = dir.path() + "/filesManagersData.dat";
    std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(ManagersRecord());
    bytes.resize(bytes.size() / 2);  // cut short
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the game starts.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string message;
    try {
        // Decoding the same bytes directly yields the error text the game should log, so the test
        // does not depend on the decoder's wording.
        SaveRecordCodec::DecodeManagers(bytes);
    } catch (const std::exception& e) {
        message = e.what();
    }
    // An empty message would mean the shortened record had decoded, and the search below would
    // then look for the suffix alone.
    ASSERT_FALSE(message.empty());
    engine::LogCapture log;
    BootGame();
    const auto& lines = log.lines();
    const bool logged = std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
        return line.level == engine::LogLevel::Info && line.text == message + " SaveManager LoadData()";
    });
    EXPECT_TRUE(logged) << "no line \"" << message << " SaveManager LoadData()\"";
    EXPECT_EQ(KeptAside(dir.path(), "filesManagersData.dat", "unreadable").size(), 1u) << "and it is kept aside";
    EXPECT_TRUE(game->FindFirstOfType<SaveManager>()->dataLoadComplete);
}

// The real disk with only `budget` bytes free for new files: a write beyond it stops part way,
// as a full disk does.
class FullDisk : public ISaveFileSystem {
public:
    explicit FullDisk(std::size_t budget) : budget_(budget) {}
    bool Exists(const std::string& path) override { return real_.Exists(path); }
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) override {
        return real_.ReadAll(path, maxBytes);
    }
    // Traced with a budget of 256: a 200-byte file fits and leaves 56; a following 100-byte file
    // gets its first 56 bytes written and then throws. The partial file really is on disk, so the
    // caller has to cope with it as well as with the error.
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
        if (bytes.size() > budget_) {
            real_.WriteFile(path, bytes.first(budget_));
            throw SaveIoError("Writing \"" + path + "\" failed: No space left on device");
        }
        budget_ -= bytes.size();
        real_.WriteFile(path, bytes);
    }
    void Rename(const std::string& from, const std::string& to) override { real_.Rename(from, to); }
    void Remove(const std::string& path) override { real_.Remove(path); }
    void SyncDirectory(const std::string& directory) override { real_.SyncDirectory(directory); }

private:
    PosixSaveFileSystem real_;
    // Bytes that new files may still take. Renaming or removing a file gives nothing back.
    std::size_t budget_;
};

// Each round saves known records, makes progress, saves under a limited budget and then again
// without a limit. The limited result must equal the state before or the complete new state, with
// nothing in between.
TEST_F(SaveFlowTest, OnAFullDiskThePauseSaveWritesAllThreeFilesOrNone) {
    const std::vector<std::string> files = {"filesdata.dat", "filescheck.dat", "filesManagersData.dat"};
    auto snapshot = [&] {
        std::vector<std::string> contents;
        for (const auto& f : files) contents.push_back(Contents(dir.path() + "/" + f));
        return contents;
    };
    std::set<std::string> seen;
    // The 33 budgets run from no space at all to more than a save needs, so the point where space
    // runs out falls in different places along the save.
    for (std::size_t budget = 0; budget <= 4096; budget += 128) {
        ASSERT_TRUE(PlayerSaveFiles().Save(folder, RichRecord()));
        ASSERT_TRUE(ManagersSaveFile().Save(folder, ManagersRecord()));
        BootGame();
        const auto before = snapshot();
        // Progress since the last save, in both records.
        Managers::Of(*game).playerManager->totalCornAmount += 5;
        Managers::Of(*game).playerManager->houses.clear();
        Managers::Of(*game).seasonManager->curSeason_Cooldown_Mins = 3.25f;
        FullDisk full(budget);
        // The two managers write through their own file system setting; handing both the same
        // object makes them draw on one shared budget.
        game->FindFirstOfType<SaveManager>()->SetFileSystem(full);
        Managers::Of(*game).playerManager->SetFileSystem(full);
        engine::LogCapture log;
        game->application().NotifyPause(true);
        const auto after = snapshot();
        PosixSaveFileSystem disk;
        game->FindFirstOfType<SaveManager>()->SetFileSystem(disk);
        Managers::Of(*game).playerManager->SetFileSystem(disk);
        // The game has not been stepped since the limited save, so this one writes the same state
        // in full and shows what "new" looks like.
        game->application().NotifyPause(true);
        const auto saved = snapshot();
        ASSERT_NE(saved, before);
        ASSERT_TRUE(saved[2] != before[2]) << "the managers' record changed";
        // The snapshots are compared whole: a new filesdata.dat beside an old
        // filesManagersData.dat equals neither of them.
        const bool isOld = after == before, isNew = after == saved;
        EXPECT_TRUE(isOld || isNew) << "with " << budget << " bytes free the files come from different moments";
        seen.insert(isOld ? "old" : "new");
    }
    // Both outcomes must have occurred; a sweep in which saving failed throughout, or succeeded
    // throughout, would prove nothing about the boundary.
    EXPECT_EQ(seen, (std::set<std::string>{"new", "old"}));
}

TEST_F(SaveFlowTest, WithoutAManagersFileAnExperiencedPlayerStartsIntoTheSeason) {
    struct Case {
        int level;
        float share;
    };
    for (const Case& c : {Case{5, 0}, Case{11, 0.3f}, Case{19, 0.4f}, Case{25, 0.5f}}) {
        PlayerManager::SaveData record;
        record.level = c.level;
        ASSERT_TRUE(PlayerSaveFiles().Save(folder, record));
        // With this file present the season would come from the record and not from the player's
        // level.
        fs::remove(dir.path() + "/filesManagersData.dat");
        BootGame();
        // The level comes from the player's record once it is applied.
        Managers::Of(*game).playerManager->level = c.level;
        // Gives the season manager a frame in which to act on the level just set.
        game->Step(1.0 / 60);
        // The share is taken of a 30-minute season: level 5 starts at 0, level 11 at 9, level 19
        // at 12 and level 25 at 15.
        EXPECT_FLOAT_EQ(Managers::Of(*game).seasonManager->curSeason_Cooldown_Mins, 30 * c.share) << c.level;
    }
}

TEST_F(SaveFlowTest, ClearSaveSwitchesDeleteTheFilesAtTheirMoment) {
    ASSERT_TRUE(PlayerSaveFiles().Save(folder, RichRecord()));
    ASSERT_TRUE(ManagersSaveFile().Save(folder, ManagersRecord()));
    // BootGame is not used because it also takes the first step, and the switches have to be set
    // between the start and that step.
    game = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), folder});
    StartGame(*game);  // "Preload" is loaded: the managers' file has been read
    game->FindFirstOfType<SaveManager>()->ClearSave();
    EXPECT_FALSE(fs::exists(dir.path() + "/filesManagersData.dat"));
    // Unlike ClearSave above, which deletes at once, this is a flag that takes effect when "Menu"
    // is entered. haveData staying false shows that the deletion comes before the load.
    Managers::Of(*game).playerManager->clearSave = true;
    game->Step(1.0 / 60);  // entering "Menu" deletes the player's pair first
    EXPECT_FALSE(Managers::Of(*game).playerManager->haveData);
    EXPECT_FALSE(fs::exists(dir.path() + "/filesdata.dat"));
}

}  // namespace
