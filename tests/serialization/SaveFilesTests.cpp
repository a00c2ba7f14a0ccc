// The save files on disk: the path rule, the digest pair, the log lines, the
// unverifiable and unreadable cases (kept aside, never deleted on a guess) and the managers' file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SaveTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveChecksum.h"
#include "game/core/save/SavePaths.h"
#include "game/core/save/SaveRecordCodec.h"
#include "tests/support/HostilePipe.h"

namespace fs = std::filesystem;
using savetest::Fixture;
using savetest::ReadFile;
using savetest::TempDir;
using savetest::WriteFile;

namespace {

// Saves, damages and reloads the player's data and check files and the managers' file in a
// temporary directory, then compares the returned outcome, the captured log lines and the names or
// bytes left on disk. A typical test writes a known record, alters or replaces a file through a
// path helper, and loads again to see where that file went. The fixture class supplies the
// directory, the disk layer, the log capture and a clock fixed to this constant. Because the clock
// stands still, the full names of files moved aside can be spelled out, and two moves in one test
// fall in the same second.
constexpr std::int64_t k20261223_064500 = 1798008300;

PlayerManagerSaveData Rich() { return SaveRecordCodec::DecodePlayer(Fixture("player-rich.dat")); }

class SaveFilesTest : public ::testing::Test {
protected:
    // The clock has to be fixed before a test loads anything, since the stamp in a moved file's
    // name comes from it, as in "filesdata.dat.unverified-20261223-064500".
    SaveFilesTest() { clock.SetFixed(k20261223_064500); }

    // Gives a path beside the save folder, not inside it. The string from dir.folder() ends in
    // "files", so At("filesdata.dat") is where saving to that folder puts the data file.
    fs::path At(const std::string& name) const { return dir.path() / name; }

    TempDir dir;
    engine::Clock clock;
    PosixSaveFileSystem disk;
    // Has to stay below disk and clock: members are built in order of declaration, and this
    // initializer uses both.
    PlayerSaveFiles player{disk, &clock};
    // Built without a clock, so the tests that expect a stamped name for the managers' file create
    // their own object with &clock.
    ManagersSaveFile managers{disk};
    // Several tests compare the total number of captured lines, so one extra message from a save,
    // load or clear makes them fail.
    engine::LogCapture log;
};

// The folder string is a plain prefix: "/x/files" + "data.dat" gives "/x/filesdata.dat". Existing
// saves are found under these exact names, so adding a separator would make them look absent.
TEST(SavePaths, FileNameIsAppendedToTheFolderStringWithoutSeparator) {
    EXPECT_EQ(SavePaths::Data("/home/u/.local/share/hollowtail/files"),
              "/home/u/.local/share/hollowtail/filesdata.dat");
    EXPECT_EQ(SavePaths::Check("/x/files"), "/x/filescheck.dat");
    EXPECT_EQ(SavePaths::Managers("/x/files"), "/x/filesManagersData.dat");
    EXPECT_EQ(SavePaths::Data("/x/files/"), "/x/files/data.dat");  // a trailing slash puts them inside
    EXPECT_EQ(SavePaths::DirectoryOf("/x/filesdata.dat"), "/x");
    // With no slash in the path the answer is the current directory. When the one slash comes
    // first, as in the next check, the root is returned and not an empty string.
    EXPECT_EQ(SavePaths::DirectoryOf("filesdata.dat"), ".");
    EXPECT_EQ(SavePaths::DirectoryOf("/data.dat"), "/");
}

TEST_F(SaveFilesTest, FilesLieBesideTheFolderNamedAfterIt) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    ASSERT_TRUE(managers.Save(dir.folder(), SaveRecordCodec::DecodeManagers(Fixture("managers-full.dat"))));
    // The comparison depends on order, and these names are in byte order: capital M comes before c
    // and d.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"filesManagersData.dat", "filescheck.dat", "filesdata.dat"}));
    EXPECT_FALSE(fs::exists(dir.path() / "files"));  // nothing goes inside the folder
}

// Decoding a fixture and saving the result must give back the same bytes. This pins the encoder's
// exact output and the raw form of the check file, which a mere round trip would not notice.
TEST_F(SaveFilesTest, SaveWritesTheRecordAndItsDigestExactlyLikeTheFixtures) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    EXPECT_EQ(ReadFile(At("filesdata.dat")), Fixture("player-rich.dat"));
    EXPECT_EQ(ReadFile(At("filescheck.dat")), Fixture("player-rich.check"));
    ASSERT_TRUE(managers.Save(dir.folder(), SaveRecordCodec::DecodeManagers(Fixture("managers-full.dat"))));
    EXPECT_EQ(ReadFile(At("filesManagersData.dat")), Fixture("managers-full.dat"));
}

TEST_F(SaveFilesTest, LoadReadsWhatWasSavedAndLogsTheGoodDigest) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    EXPECT_TRUE(player.HasSave(dir.folder()));
    // The second argument asks for the digest comparison; with false the check file plays no part
    // in the result.
    const auto result = player.Load(dir.folder(), true);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::Loaded);
    EXPECT_TRUE(result.haveData);
    ASSERT_TRUE(result.record.has_value());
    EXPECT_EQ(*result.record, Rich());
    EXPECT_EQ(log.Count("Check sum OKAY"), 1u);
    // One line in total means the save before it was silent too.
    EXPECT_EQ(log.lines().size(), 1u);
}

// A folder without a data file is an ordinary outcome with its own value: no record, and no log
// line that could be taken for a problem.
TEST_F(SaveFilesTest, NoDataFileIsAFirstRun) {
    EXPECT_FALSE(player.HasSave(dir.folder()));
    const auto result = player.Load(dir.folder(), true);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::NoSave);
    EXPECT_FALSE(result.haveData);
    EXPECT_FALSE(result.record.has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveFilesTest, OneChangedByteFailsTheDigestAndMovesBothFilesAside) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    ASSERT_TRUE(managers.Save(dir.folder(), SaveManagerSaveDataClass{}));
    auto bytes = ReadFile(At("filesdata.dat"));
    // The offset belongs to this fixture's layout and moves if anything written before the field
    // changes length. The flip turns 0x2F into 0x2E and leaves the stream decodable, so the
    // refusal below can come from the digest alone.
    bytes[0x2F7] ^= 0x01;  // curHungry 47 -> 46: still a readable record
    WriteFile(At("filesdata.dat"), bytes);
    // Read before the load, because the load renames the check file and its content is compared
    // under the new name.
    const auto digest = ReadFile(At("filescheck.dat"));

    const auto result = player.Load(dir.folder(), true);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::ChecksumBad);
    EXPECT_FALSE(result.haveData);
    // The changed record could be decoded, yet it is withheld once the digest disagrees.
    EXPECT_FALSE(result.record.has_value());
    EXPECT_EQ(log.Count("Check sum BAD"), 1u);
    EXPECT_EQ(log.Count("Check sum OKAY"), 0u);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{
                              "filesManagersData.dat",  // the managers' file stays
                              "filescheck.dat.checksum-bad-20261223-064500",
                              "filesdata.dat.checksum-bad-20261223-064500",
                          }));
    // The kept file holds the altered bytes as found, so the move preserves the evidence and
    // repairs nothing.
    EXPECT_EQ(ReadFile(At("filesdata.dat.checksum-bad-20261223-064500")), bytes);
    EXPECT_EQ(ReadFile(At("filescheck.dat.checksum-bad-20261223-064500")), digest);
    EXPECT_EQ(player.Load(dir.folder(), true).outcome, PlayerLoadOutcome::NoSave);  // then a first run
}

TEST_F(SaveFilesTest, WithoutUseCheckSumTheDigestIsNotCompared) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    auto bytes = ReadFile(At("filesdata.dat"));
    bytes[0x2F7] ^= 0x01;
    WriteFile(At("filesdata.dat"), bytes);
    // Removing the check file as well as changing the data shows that neither a wrong digest nor
    // an absent one matters when the comparison is off.
    fs::remove(At("filescheck.dat"));
    const auto result = player.Load(dir.folder(), false);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::Loaded);
    EXPECT_EQ(result.record->curHungry, 46);
    // Neither the OKAY nor the BAD line appears, since no comparison took place.
    EXPECT_TRUE(log.lines().empty());
}

// An absent digest proves nothing about the data, so this case has its own outcome and the tag
// "unverified", distinct from the "checksum-bad" of a real mismatch.
TEST_F(SaveFilesTest, DataWithoutCheckFileIsMovedAsideNotDeleted) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    fs::remove(At("filescheck.dat"));
    const auto original = ReadFile(At("filesdata.dat"));

    const auto result = player.Load(dir.folder(), true);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::MovedAsideUnverified);
    EXPECT_FALSE(result.haveData);
    EXPECT_FALSE(result.record.has_value());
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"filesdata.dat.unverified-20261223-064500"}));
    // The result reports the full path of the moved data file, which lets a caller tell the player
    // where it is.
    EXPECT_EQ(result.movedTo, At("filesdata.dat.unverified-20261223-064500").string());
    EXPECT_EQ(ReadFile(At("filesdata.dat.unverified-20261223-064500")), original);
    // Fatal on purpose: the checks after it index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("has no check sum file"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("moved it aside"), std::string::npos);
    EXPECT_EQ(player.Load(dir.folder(), true).outcome, PlayerLoadOutcome::NoSave);  // then a first run
}

TEST_F(SaveFilesTest, UnreadableCheckFileIsLikeAMissingOne) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    fs::remove(At("filescheck.dat"));
    fs::create_directory(At("filescheck.dat"));  // exists, cannot be read as a file
    const auto result = player.Load(dir.folder(), true);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::MovedAsideUnverified);
    EXPECT_TRUE(fs::exists(At("filesdata.dat.unverified-20261223-064500")));
    EXPECT_FALSE(fs::exists(At("filesdata.dat")));
}

TEST_F(SaveFilesTest, DataThatPassesTheDigestButCannotBeReadIsMovedAside) {
    // A garbage file with its own correct digest; then a well-formed stream of the wrong record.
    for (const auto& content : {std::vector<std::uint8_t>{1, 2, 3, 4, 5}, Fixture("managers-full.dat")}) {
        // The counts below are per round, so lines from the round before have to go.
        log.Clear();
        WriteFile(At("filesdata.dat"), content);
        // The digest is taken from the bad content itself. The comparison therefore passes and the
        // load reaches the decoder, which is the step under test.
        const auto digest = SaveChecksum::Of(content);
        WriteFile(At("filescheck.dat"), std::vector<std::uint8_t>(digest.begin(), digest.end()));

        const auto result = player.Load(dir.folder(), true);
        EXPECT_EQ(result.outcome, PlayerLoadOutcome::MovedAsideUnreadable);
        EXPECT_FALSE(result.haveData);
        EXPECT_FALSE(fs::exists(At("filesdata.dat")));
        EXPECT_FALSE(fs::exists(At("filescheck.dat")));
        // Read through movedTo because the name differs between rounds: the second one ends in
        // "-2".
        EXPECT_EQ(ReadFile(result.movedTo), content);
        EXPECT_EQ(log.Count("Check sum OKAY"), 1u);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[1].text.find("cannot be read"), std::string::npos) << log.lines()[1].text;
    }
    // The second one, in the same second, did not overwrite the first.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{
                              "filescheck.dat.unreadable-20261223-064500",
                              "filescheck.dat.unreadable-20261223-064500-2",
                              "filesdata.dat.unreadable-20261223-064500",
                              "filesdata.dat.unreadable-20261223-064500-2",
                          }));
    EXPECT_EQ(ReadFile(At("filesdata.dat.unreadable-20261223-064500")), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
}

// Three bytes are too few for a stream. With the comparison off, the absent check file is no
// reason to call the data unverified, so the tag is "unreadable" and one file is moved.
TEST_F(SaveFilesTest, UnreadableDataWithoutChecksumIsMovedAsideToo) {
    WriteFile(At("filesdata.dat"), {0, 1, 2});
    const auto result = player.Load(dir.folder(), false);
    EXPECT_EQ(result.outcome, PlayerLoadOutcome::MovedAsideUnreadable);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"filesdata.dat.unreadable-20261223-064500"}));
}

TEST_F(SaveFilesTest, ClearDeletesBothFilesAndLeftovers) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    // Files ending in ".tmp" stand for a write that was cut short; clearing has to remove them
    // along with the finished pair.
    WriteFile(At("filesdata.dat.tmp"), {1});
    WriteFile(At("filescheck.dat.tmp"), {2});
    player.Clear(dir.folder());
    EXPECT_TRUE(dir.List().empty());
    player.Clear(dir.folder());  // nothing there: no error
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveFilesTest, SaveFailureKeepsTheOldPairAndSaysWhy) {
    ASSERT_TRUE(player.Save(dir.folder(), Rich()));
    PlayerSaveFiles elsewhere(disk, &clock);
    // The directory "missing" does not exist, so no file can be created there. The save reports
    // this by returning false and logging one line at Error level, not by throwing.
    EXPECT_FALSE(elsewhere.Save((dir.path() / "missing" / "files").string(), Rich()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("failed"), std::string::npos);
}

// --- The managers' file ---------------------------------------------------------------------

TEST_F(SaveFilesTest, ManagersRoundTripAndMissingFile) {
    // An absent managers' file has its own outcome and is silent, as the empty log at the end of
    // this test confirms.
    EXPECT_EQ(managers.Load(dir.folder()).outcome, ManagersLoadOutcome::Missing);
    const auto record = SaveRecordCodec::DecodeManagers(Fixture("managers-no-items.dat"));
    ASSERT_TRUE(managers.Save(dir.folder(), record));
    const auto result = managers.Load(dir.folder());
    EXPECT_EQ(result.outcome, ManagersLoadOutcome::Loaded);
    EXPECT_EQ(result.record, record);
    managers.Clear(dir.folder());
    EXPECT_TRUE(dir.List().empty());
    EXPECT_TRUE(log.lines().empty());
}

// What may be found in place of "ManagersData.dat": each is kept aside with one warning
// that names the file and the reason, the managers start without data, and the next save
// writes a new file beside the one kept.
struct UnusableManagersFile {
    // Printed with a failed check to tell the cases apart.
    const char* what;
    // Creates the unusable thing at the given path. It returns void, which the ASSERT macros need;
    // a failed one leaves this function but not the test that called it.
    std::function<void(const fs::path&)> put;
    // Must occur in the result's error text and also in the logged warning.
    const char* reason;
};

TEST_F(SaveFilesTest, AnUnusableManagersFileIsKeptAsideAndTheNextSaveSucceeds) {
    // The first case's lambda holds this by reference, so it has to outlive the table. A hundred
    // bytes end the stream in the middle of the record.
    auto truncated = Fixture("managers-full.dat");
    truncated.resize(100);
    const UnusableManagersFile cases[] = {
        {"truncated", [&](const fs::path& p) { WriteFile(p, truncated); }, "unexpected end of data"},
        {"the player's record", [](const fs::path& p) { WriteFile(p, Fixture("player-rich.dat")); },
         "SaveManager+SaveDataClass: expected class SaveManager+SaveDataClass, found class "
         "PlayerManager+SaveData"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "it is a directory, not a regular file"},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is a named pipe, not a regular file"},
    };
    // The same name fits all the cases because each gets its own directory, so no "-2" is needed.
    const std::string kept = "filesManagersData.dat.unreadable-20261223-064500";
    for (const auto& c : cases) {
        TempDir here;
        ManagersSaveFile file(disk, &clock);
        log.Clear();
        const fs::path path = here.path() / "filesManagersData.dat";
        c.put(path);
        // Asks for the type without opening the path, since opening a pipe could block. It is
        // compared after the move to show that the directory or pipe itself was renamed, not
        // replaced by a regular file.
        const auto type = fs::symlink_status(path).type();

        const auto result = file.Load(here.folder());
        EXPECT_EQ(result.outcome, ManagersLoadOutcome::Unreadable) << c.what;
        EXPECT_EQ(result.record, SaveManagerSaveDataClass{}) << c.what;  // all three absent
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
        EXPECT_EQ(result.movedTo, (here.path() / kept).string()) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning) << c.what;
        EXPECT_NE(log.lines()[0].text.find("\"" + path.string() + "\""), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.reason), std::string::npos) << log.lines()[0].text;
        EXPECT_EQ(here.List(), (std::vector<std::string>{kept})) << c.what;
        EXPECT_EQ(fs::symlink_status(here.path() / kept).type(), type) << c.what;

        const auto record = SaveRecordCodec::DecodeManagers(Fixture("managers-full.dat"));
        // Moving the old thing away frees the name. A directory left in place would keep this save
        // from putting a file there.
        ASSERT_TRUE(file.Save(here.folder(), record)) << c.what;
        EXPECT_EQ(file.Load(here.folder()).record, record) << c.what;
        EXPECT_EQ(here.List(), (std::vector<std::string>{"filesManagersData.dat", kept})) << c.what;
    }
}

TEST_F(SaveFilesTest, AManagersFileKeptAsideInTheSameSecondDoesNotReplaceTheFirst) {
    ManagersSaveFile file(disk, &clock);
    WriteFile(At("filesManagersData.dat"), {1});
    // A single byte is no record, so both loads move their file aside. The fixed clock gives both
    // the same stamp, and the second takes the suffix "-2" so that the first, holding {1},
    // survives.
    file.Load(dir.folder());
    WriteFile(At("filesManagersData.dat"), {2});
    EXPECT_EQ(file.Load(dir.folder()).movedTo, At("filesManagersData.dat.unreadable-20261223-064500-2").string());
    EXPECT_EQ(ReadFile(At("filesManagersData.dat.unreadable-20261223-064500")), std::vector<std::uint8_t>{1});
}

TEST_F(SaveFilesTest, APipeInPlaceOfEitherPlayerFileIsRefusedWithoutBlockingAndKeptAside) {
    struct Case {
        const char* pipe;
        const char* tag;
    };
    // The tag depends on which file is the pipe. A data file that cannot be read is "unreadable";
    // a check file that cannot be read leaves good data "unverified".
    for (const Case& c : {Case{"filesdata.dat", "unreadable"}, Case{"filescheck.dat", "unverified"}}) {
        TempDir here;
        PlayerSaveFiles files(disk, &clock);
        ASSERT_TRUE(files.Save(here.folder(), Rich()));
        // The regular file goes first so that the path is free for the pipe.
        fs::remove(here.path() / c.pipe);
        test::HostilePipe pipe((here.path() / c.pipe).string());
        log.Clear();
        const auto result = files.Load(here.folder(), true);
        // A plain open of a pipe for reading waits until a writer appears. The load must turn the
        // pipe away by its type and never get into that wait.
        EXPECT_FALSE(pipe.freedABlockedReader()) << c.pipe;
        EXPECT_FALSE(result.haveData) << c.pipe;
        EXPECT_NE(result.detail.find("it is a named pipe"), std::string::npos) << result.detail;
        const std::string stamp = std::string(".") + c.tag + "-20261223-064500";
        // Data and check files move together under one stamp, whichever of them was the pipe, so
        // the kept pair can still be matched up.
        EXPECT_EQ(here.List(), (std::vector<std::string>{"filescheck.dat" + stamp, "filesdata.dat" + stamp})) << c.pipe;
        EXPECT_EQ(fs::symlink_status(here.path() / (std::string(c.pipe) + stamp)).type(), fs::file_type::fifo);
    }
}

TEST_F(SaveFilesTest, ManagersLeftoverTemporaryFileIsDiscarded) {
    ASSERT_TRUE(managers.Save(dir.folder(), SaveManagerSaveDataClass{}));
    // A leftover temporary file beside a good managers' file must not affect the load, which
    // removes it and still reads the finished file.
    WriteFile(At("filesManagersData.dat.tmp"), {1, 2});
    EXPECT_EQ(managers.Load(dir.folder()).outcome, ManagersLoadOutcome::Loaded);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"filesManagersData.dat"}));
}

}  // namespace
