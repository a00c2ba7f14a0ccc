/*
 * Plays the real game headless with a seeded player, records the run, and checks that a replay
 * reaches the same saved state, compared through a digest of the data folder. Two runs are
 * recorded once for the whole suite, the second starting from the saves of the first, and the
 * tests replay them as they are or after altering a loaded copy. Altered copies show which
 * recordings are refused, with which exit code, and what is left on disk afterwards. Separate
 * tests end a run by signal, and the last one checks the JSON summary of the first run.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "SeededPlayer.h"
#include "apps/hollowtail/BuildIdentity.h"
#include "apps/hollowtail/GameRun.h"
#include "engine/input/InputRecording.h"
#include "engine/io/DurableFiles.h"
#include "engine/scene/ContentError.h"
#include "game/autoplay/RunDigest.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/core/save/SavePaths.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::InputRecording;
using engine::RecordedFile;

constexpr std::int64_t kClockStart = 1767225600;  // a fixed start for the simulated clock

// Captures what a GameRun prints.
class Capture {
public:
    // The C library deletes a tmpfile when it is closed, so captured output leaves nothing behind
    // on disk.
    Capture() : file_(std::tmpfile()) {}
    ~Capture() { std::fclose(file_); }
    std::FILE* file() { return file_; }
    // Flushing comes first because the run's last writes may still sit in the stream's buffer.
    // Reading then goes from the start to the end of the file, so a second call returns the whole
    // text again.
    std::string Text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string out;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file_)) out.append(buffer, n);
        return out;
    }

private:
    std::FILE* file_;
};

// What the seeded player got to, seen from its input source.
struct Reached {
    // Both values stay zero until the level is "Main" and the player object exists, so menu and
    // loading frames add nothing.
    std::int64_t framesInMain = 0;
    double distanceWalked = 0;
};

// The seeded player, also noting the frames it plays in the summer forest and how far the
// squirrel went there.
class WatchedPlayer : public SeededPlayer {
public:
    // Both references are kept for the life of the source, so the Reached and the world must
    // outlive it. The suite passes a static Reached for this reason.
    WatchedPlayer(std::uint32_t seed, Reached& reached, engine::World& world)
        : SeededPlayer(seed), reached_(reached), world_(world) {}
    // The base class fills the input first and the rest only reads the world. A watched run
    // therefore gets the same input as an unwatched one with the same seed, and its recording can
    // be replayed without a watcher.
    void Poll(std::int64_t frameCount, engine::InputFrame& frame) override {
        SeededPlayer::Poll(frameCount, frame);
        const WindowManager* windows = Managers::Of(world_).windowManager.get();
        const PlayerManager* player = Managers::Of(world_).playerManager.get();
        if (!windows || windows->levelName != "Main" || !player || !player->playerMove) return;
        ++reached_.framesInMain;
        const engine::Vector3 at = player->playerMove->transform().position();
        // The first counted frame has no earlier position and adds no distance; three counted
        // frames add two segments. Height is part of the length, so climbing and falling count as
        // well as walking.
        if (last_) reached_.distanceWalked += glm::length(at - *last_);
        last_ = at;
    }

private:
    Reached& reached_;
    engine::World& world_;
    std::optional<engine::Vector3> last_;
};

// Options for a live run. The seed goes both into the options, from where it reaches the summary,
// and into the player that produces the input. A non-null `reached` must stay valid until the run
// has ended, since the lambda keeps the bare pointer.
RunOptions Played(std::uint32_t seed, std::int64_t frames, const std::string& dataDir, Reached* reached = nullptr) {
    RunOptions o;
    o.headless = true;
    o.frames = frames;
    o.seed = seed;
    o.contentDir = test::GameContentDir();
    o.dataDir = dataDir;
    o.clockStart = kClockStart;
    // A factory and not a finished source, because WatchedPlayer needs the world, which the run
    // hands over when it calls this.
    o.inputSource = [seed, reached](engine::World& world) -> std::unique_ptr<engine::IInputSource> {
        if (reached) return std::make_unique<WatchedPlayer>(seed, *reached, world);
        return std::make_unique<SeededPlayer>(seed);
    };
    return o;
}

// Seed and frame count are left unset because a replay takes its run settings from the recording's
// fields. With no dataDir given, the run restores the start state into a temporary folder of its
// own; tests that inspect the restored files name a folder instead.
RunOptions Replaying(const std::string& recording) {
    RunOptions o;
    o.headless = true;
    o.contentDir = test::GameContentDir();
    o.replay = recording;
    return o;
}

// Runs the game to its end and returns its exit code. `error` receives the message stream and
// `report` the normal output, each replacing what the string held before, so one string can serve
// several runs. An exception from Run passes through and leaves the outputs unset.
int RunGame(RunOptions options, std::string* error = nullptr, std::string* digest = nullptr,
            std::string* report = nullptr) {
    // Declared before the run so that they are destroyed after it: the GameRun holds their FILE
    // pointers.
    Capture messages, out;
    GameRun run(std::move(options), messages.file(), out.file());
    const int code = run.Run();
    if (error) *error = messages.Text();
    if (digest) *digest = run.endDigest();
    if (report) *report = out.Text();
    return code;
}

// The second argument is 64 MiB, 67,108,864 bytes.
std::vector<std::uint8_t> Bytes(const std::string& path) {
    return engine::DurableFiles::Durable().ReadAll(path, std::size_t{64} << 20);
}

// One recorded run of the whole game shared by the tests: the title menu, the loading screen
// and two minutes in the summer forest with a seeded player; then a short second run that
// starts from the saves the first one left.
class GameReplayTest : public ::testing::Test {
protected:
    // Runs once before the fixture's first test. Both runs use the same data folder, which is what
    // makes the second continue from the first. At 60 frames per second they last 120 and 25
    // simulated seconds.
    static void SetUpTestSuite() {
        dir_ = new test::TempDir();
        first_ = dir_->path() + "/first.htrec";
        second_ = dir_->path() + "/second.htrec";
        summary_ = dir_->path() + "/summary.json";
        RunOptions first = Played(5, 7200, dir_->path() + "/played/files", &reached_);
        first.record = first_;
        first.summaryJson = summary_;
        ASSERT_EQ(RunGame(first, nullptr, &firstDigest_), 0);
        // The copy must be made between the two runs, because the second one plays on in the same
        // folder and may overwrite the save. "first-end" is only a path prefix here: the data file
        // lies beside the folder it belongs to, so no such folder is needed.
        fs::copy_file(SavePaths::Data(dir_->path() + "/played/files"), SavePaths::Data(dir_->path() + "/first-end"));
        RunOptions second = Played(6, 1500, dir_->path() + "/played/files");
        second.record = second_;
        ASSERT_EQ(RunGame(second, nullptr, &secondDigest_), 0);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // Saves an altered recording in the suite's shared folder. Each caller needs a name of its
    // own; reusing "first.htrec" or "second.htrec" would destroy a recording that other tests
    // load.
    static std::string Write(const InputRecording& recording, const std::string& name) {
        const std::string path = dir_->path() + "/" + name;
        recording.Save(path);
        return path;
    }

    // A pointer, so that the folder is created in the suite's set-up and removed in its tear-down,
    // not with the program's other statics.
    static inline test::TempDir* dir_ = nullptr;
    static inline Reached reached_;
    static inline std::string first_, second_, summary_, firstDigest_, secondDigest_;
};

TEST_F(GameReplayTest, TheReplayOfAWholeRunEndsWithTheRecordedDigest) {
    // 3600 is half of the 7200 recorded frames. Without these two checks a run stuck in the menu
    // could still replay to an equal digest and prove little.
    EXPECT_GT(reached_.framesInMain, 3600) << "through the title menu into the forest for most of the run";
    EXPECT_GT(reached_.distanceWalked, 5.0) << "the squirrel moved about";
    test::TempDir empty;
    // The digest of a folder that does not exist stands for "no saves". If the run's digest
    // equalled it, the comparison below would hold without any saved state.
    ASSERT_NE(firstDigest_, RunDigest::Of(empty.path() + "/files")) << "the run wrote saves";
    std::string error, digest, report;
    EXPECT_EQ(RunGame(Replaying(first_), &error, &digest, &report), 0) << error << report;
    EXPECT_EQ(digest, firstDigest_);
    EXPECT_NE(report.find("digest match"), std::string::npos) << report;
}

TEST_F(GameReplayTest, AReplayStartsFromTheRecordedSavesAndReachesTheSameEnd) {
    const InputRecording recording = InputRecording::Load(second_);
    std::set<std::string> beside;
    for (const RecordedFile& f : recording.files) {
        if (f.place == RecordedFile::Place::Beside) beside.insert(f.name);
    }
    EXPECT_TRUE(beside.count(std::string(SavePaths::kDataFile)) && beside.count(std::string(SavePaths::kManagersFile)))
        << "the second run starts from the first one's saves";

    test::TempDir target;
    RunOptions options = Replaying(second_);
    // One level deeper than the temporary folder, so that the saves beside "files" also fall
    // inside "restored" and can be removed together with it.
    options.dataDir = target.path() + "/restored/files";
    {
        // Only the preparation is run here, so the files are compared as restored, before any
        // frame of play can change them. The block ends this GameRun before its folder is deleted.
        Capture messages, out;
        GameRun run(options, messages.file(), out.file());
        ASSERT_EQ(run.PrepareReplay(), 0) << messages.Text();
        for (const RecordedFile& f : recording.files) {
            // A file placed beside the folder has its name appended without a slash: ".../files"
            // plus the name gives a neighbour whose name begins with "files". A file placed inside
            // gets the slash.
            const std::string path =
                f.place == RecordedFile::Place::Beside ? options.dataDir + f.name : options.dataDir + "/" + f.name;
            EXPECT_EQ(Bytes(path), f.bytes) << f.name;
        }
        EXPECT_EQ(Bytes(SavePaths::Data(options.dataDir)), Bytes(SavePaths::Data(dir_->path() + "/first-end")))
            << "restored as the first run left it";
    }
    // A replay refuses a data folder that already holds saves, so what the preparation restored
    // has to go before the full run uses the same options.
    fs::remove_all(target.path() + "/restored");
    std::string error, digest;
    EXPECT_EQ(RunGame(options, &error, &digest), 0) << error;
    EXPECT_EQ(digest, secondDigest_);
}

TEST_F(GameReplayTest, ARecordingOfAnotherBuildIsRefusedUnlessAnyBuildIsAllowed) {
    InputRecording recording = InputRecording::Load(second_);
    recording.fields["build"] = "0.0.1 sha256:0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    const std::string other = Write(recording, "other-build.htrec");

    std::string error;
    EXPECT_EQ(RunGame(Replaying(other), &error), GameRun::kOtherBuild);
    // The message shortens the recorded hash to its first 12 digits, and BuildIdentity::Short
    // brings the current build to the same form.
    EXPECT_NE(error.find("recorded by build 0.0.1 sha256:0123456789ab, this is build " +
                         BuildIdentity::Short(BuildIdentity::Current())),
              std::string::npos)
        << error;

    RunOptions anyBuild = Replaying(other);
    anyBuild.replayAnyBuild = true;
    std::string digest;
    EXPECT_EQ(RunGame(anyBuild, &error, &digest), 0) << error;
    EXPECT_EQ(digest, secondDigest_);
}

TEST_F(GameReplayTest, AnEndOtherThanTheRecordedOneIsAFailure) {
    InputRecording recording = InputRecording::Load(second_);
    // Only the expected result is changed. The input still plays as recorded, so the failure has
    // to come from the comparison at the end.
    recording.fields["endDigest"] = std::string(64, '0');
    std::string error, report;
    EXPECT_EQ(RunGame(Replaying(Write(recording, "other-end.htrec")), &error, nullptr, &report),
              GameRun::kDigestMismatch);
    EXPECT_NE(report.find("DIGEST MISMATCH"), std::string::npos) << report;
}

TEST_F(GameReplayTest, TheEndDigestFollowsTheInput) {
    // The same run without the taps that go through the title menu and the loading screen
    // stays in the menu: the digest must tell. (Walking about alone changes no saved value.)
    InputRecording recording = InputRecording::Load(first_);
    // Drops the whole record of such a frame, along with other input it may hold. The recording's
    // endDigest field still names the full run's end, hence the mismatch expected below.
    std::erase_if(recording.frames,
                  [](const engine::RecordedFrame& f) { return f.input.wentDown.count("Submit") != 0; });
    std::string error, digest;
    EXPECT_EQ(RunGame(Replaying(Write(recording, "idle.htrec")), &error, &digest), GameRun::kDigestMismatch);
    EXPECT_NE(digest, firstDigest_);
}

TEST_F(GameReplayTest, BrokenAndHostileRecordingsAreRefusedBeforeAnythingIsWritten) {
    const std::vector<std::uint8_t> whole = Bytes(second_);
    const std::string truncated = dir_->path() + "/truncated.htrec";
    engine::DurableFiles::Durable().WriteFile(truncated, std::span(whole.data(), whole.size() / 2));

    // Each altered recording starts from a fresh load of the good one and carries a single defect,
    // so a refusal can be traced to that defect.
    InputRecording beside = InputRecording::Load(second_);
    beside.files.push_back({RecordedFile::Place::Beside, "evil.sh", {'#', '!'}});
    InputRecording noSettings = InputRecording::Load(second_);
    noSettings.fields.erase("frames");
    InputRecording badSeed = InputRecording::Load(second_);
    badSeed.fields["seed"] = "-4";

    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {truncated, "truncated"},
        {Write(beside, "beside.htrec"), "outside the data folder"},
        {Write(noSettings, "no-settings.htrec"), "run settings are missing or invalid"},
        {Write(badSeed, "bad-seed.htrec"), "run settings are missing or invalid"},
    };
    // All cases share one exit code, so the message tells which check refused the recording. A new
    // target folder per case keeps one case's files from affecting the next.
    for (const Case& c : cases) {
        test::TempDir target;
        RunOptions options = Replaying(c.path);
        options.dataDir = target.path() + "/files";
        std::string error;
        EXPECT_EQ(RunGame(options, &error), GameRun::kBadRecording) << c.path;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
        EXPECT_FALSE(fs::exists(target.path() + "/files")) << "nothing restored for " << c.path;
        // Where the extra file would land if it were restored: the data folder's path ".../files"
        // with "evil.sh" appended directly.
        EXPECT_FALSE(fs::exists(target.path() + "/filesevil.sh"));
    }
}

TEST_F(GameReplayTest, AReplayNeverWritesIntoADataFolderThatHoldsSaves) {
    test::TempDir used;
    const std::string folder = used.path() + "/files";
    fs::create_directories(folder);
    // Three arbitrary bytes are enough, since the replay must refuse because the file exists. The
    // folder itself stays empty; the save beside it is what counts as "not empty".
    engine::DurableFiles::Durable().WriteFile(SavePaths::Data(folder), std::vector<std::uint8_t>{9, 9, 9});
    RunOptions options = Replaying(second_);
    options.dataDir = folder;
    std::string error;
    EXPECT_EQ(RunGame(options, &error), GameRun::kBadRecording);
    EXPECT_NE(error.find("not empty"), std::string::npos) << error;
    EXPECT_EQ(Bytes(SavePaths::Data(folder)), (std::vector<std::uint8_t>{9, 9, 9})) << "the save is untouched";
}

TEST_F(GameReplayTest, AReplayThatEndsInAContentErrorLeavesNoTemporaryFolder) {
    InputRecording recording = InputRecording::Load(second_);
    recording.fields["scene"] = "Nowhere";
    const std::string path = Write(recording, "nowhere.htrec");
    std::string folder;
    {
        // Built here and not through RunGame, because the run must still be there after the throw
        // to be asked for its data folder.
        Capture messages, out;
        GameRun run(Replaying(path), messages.file(), out.file());
        EXPECT_THROW(run.Run(), engine::ContentError);
        folder = run.dataFolder();
        ASSERT_FALSE(folder.empty());
        ASSERT_TRUE(fs::exists(SavePaths::Data(folder))) << "the start state was restored";
    }
    // The block has destroyed the GameRun by now. The parent is checked because the saves lie
    // beside the data folder, so removing the folder alone would leave them.
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path())) << folder;
}

// What a folder holds, names only.
std::set<std::string> Listing(const std::string& folder) {
    // Looks at one level without descending. The set makes two listings comparable whatever order
    // the file system returns entries in.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST_F(GameReplayTest, AStartStateThatCannotBeRestoredLeavesTheNamedFolderAsItWas) {
    // The saves beside the folder come first, then a file, then one that needs it to be a folder.
    InputRecording recording = InputRecording::Load(second_);
    // "x" is written as a plain file, so "x/y" cannot be created under it. The failure comes late
    // on purpose, when earlier files are already on disk and have to be taken back.
    recording.files.push_back({RecordedFile::Place::Inside, "x", {1}});
    recording.files.push_back({RecordedFile::Place::Inside, "x/y", {2}});
    const std::string path = Write(recording, "unrestorable.htrec");
    for (const bool folderExists : {false, true}) {
        SCOPED_TRACE(folderExists ? "an empty folder" : "no folder");
        test::TempDir target;
        const std::string folder = target.path() + "/files";
        if (folderExists) fs::create_directories(folder);
        // Lists the parent, not the folder, so saves left beside it would show. The expected
        // listing is empty in the first pass and holds just "files" in the second.
        const std::set<std::string> before = Listing(target.path());
        RunOptions options = Replaying(path);
        options.dataDir = folder;
        std::string error;
        EXPECT_EQ(RunGame(options, &error), GameRun::kBadRecording);
        EXPECT_NE(error.find("cannot restore the start state"), std::string::npos) << error;
        EXPECT_EQ(Listing(target.path()), before);
        EXPECT_EQ(fs::exists(folder), folderExists);
        if (folderExists) {
            EXPECT_TRUE(fs::is_empty(folder));
        }
    }
}

// Sends the process SIGINT as frame `at` begins.
class InterruptingSource : public engine::IInputSource {
public:
    explicit InterruptingSource(std::int64_t at) : at_(at) {}
    void Poll(std::int64_t frameCount, engine::InputFrame&) override {
        // raise returns only after the handler has run, so the request to stop is already made
        // when this poll ends.
        if (frameCount == at_) std::raise(SIGINT);
    }

private:
    std::int64_t at_;
};

TEST(GameRunTest, CtrlCEndsAHeadlessRunWithItsSavesAndRecording) {
    test::TempDir dir;
    // The limit of 100000 frames is far beyond the signal at frame 300, so an early end can only
    // come from the signal.
    RunOptions options = Played(1, 100000, dir.path() + "/files");
    options.inputSource = [](engine::World&) { return std::make_unique<InterruptingSource>(300); };
    options.record = dir.path() + "/stopped.htrec";
    Capture messages, out;
    GameRun run(options, messages.file(), out.file());
    EXPECT_EQ(run.Run(), 0) << messages.Text();
    EXPECT_EQ(run.frames(), 300);
    // The recording must state the frames really played, not the limit asked for, or a replay
    // would not stop at the same point.
    EXPECT_EQ(InputRecording::Load(options.record).Field("frames"), "300");
    EXPECT_TRUE(fs::exists(SavePaths::Data(dir.path() + "/files"))) << "the quit notification saved";
}

TEST(GameRunTest, ATerminationSignalDuringStartUpEndsTheRunAtItsFirstFrame) {
    test::TempDir dir;
    RunOptions options = Played(1, 100000, dir.path() + "/files");
    // The input source is made before the game's first scene is loaded.
    options.inputSource = [](engine::World&) -> std::unique_ptr<engine::IInputSource> {
        std::raise(SIGTERM);
        // No frame has the number -1, so this source sends no second signal; the one raised above
        // is the one under test.
        return std::make_unique<InterruptingSource>(-1);
    };
    Capture messages, out;
    GameRun run(options, messages.file(), out.file());
    EXPECT_EQ(run.Run(), 0) << messages.Text();
    EXPECT_EQ(run.frames(), 1);
    struct sigaction now {};
    // A null new action makes sigaction a pure query. The run object still exists here, so the old
    // handler must be restored by Run itself and not by the destructor. The check relies on
    // SIGTERM having had its default action before the test.
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the handler before the run is back";
}

TEST_F(GameReplayTest, TheSummaryHasItsKeysAndTheyAgree) {
    std::ifstream in(summary_);
    const nlohmann::json s = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (const auto& [key, value] : s.items()) keys.insert(key);
    // The comparison is exact in both directions: a key added to the summary or removed from it
    // must be changed here too.
    const std::set<std::string> expected{"build",
                                         "seed",
                                         "days",
                                         "frames",
                                         "simulatedSeconds",
                                         "realSeconds",
                                         "framesPerSecond",
                                         "level",
                                         "questsCompleted",
                                         "questsCompletedTotal",
                                         "seasonsPassed",
                                         "deaths",
                                         "kills",
                                         "foodStored",
                                         "home",
                                         "nest",
                                         "mate",
                                         "childStages",
                                         "achievementsUnlocked",
                                         "achievementsNotReached",
                                         "unreachableByDesign",
                                         "questKindsNotReached",
                                         "achievementDays",
                                         "questKindDays",
                                         "goldCorns",
                                         "iceCorns",
                                         "regionsVisited",
                                         "homesVisited",
                                         "leaderboards",
                                         "deathCauses",
                                         "glidesCutByDeath",
                                         "gliderAfterDeath",
                                         "levelByDay",
                                         "savesWritten",
                                         "memory"};
    EXPECT_EQ(keys, expected);
    // What was reached and what was not make the game's whole lists between them.
    EXPECT_EQ(s["achievementsUnlocked"].size() + s["achievementsNotReached"].size(), 34u);
    // 22 is the length of the quest list. A kind missing from both parts, or counted in both,
    // would change the sum.
    EXPECT_EQ(s["questKindDays"].size() + s["questKindsNotReached"].size(), 22u);
    EXPECT_EQ(s["achievementDays"].size(), s["achievementsUnlocked"].size());

    EXPECT_EQ(s["build"], BuildIdentity::Current());
    EXPECT_EQ(s["seed"], 5);
    EXPECT_EQ(s["frames"], 7200);
    EXPECT_NEAR(s["simulatedSeconds"].get<double>(), 7200 / 60.0, 1e-6);
    // One simulated day is 3600 simulated seconds, so the 120 seconds played are 1/30 of a day,
    // about 0.033.
    EXPECT_NEAR(s["days"].get<double>(), 120.0 / 3600.0, 1e-9);
    EXPECT_GT(s["realSeconds"].get<double>(), 0);
    // The rate is measured against real time, so it is recomputed from the summary's own
    // realSeconds and not compared with a fixed number.
    EXPECT_NEAR(s["framesPerSecond"].get<double>(), 7200 / s["realSeconds"].get<double>(), 1e-3);
    EXPECT_GE(s["level"]["start"].get<int>(), 1);
    EXPECT_GE(s["level"]["end"].get<int>(), s["level"]["start"].get<int>());
    int total = 0;
    for (const auto& [kind, count] : s["questsCompleted"].items()) total += count.get<int>();
    EXPECT_EQ(s["questsCompletedTotal"].get<int>(), total);
    for (const char* key : {"seasonsPassed", "deaths", "foodStored"}) EXPECT_GE(s[key].get<int>(), 0) << key;
    EXPECT_TRUE(s["kills"].is_object());
    for (const char* key : {"home", "nest", "mate"}) EXPECT_TRUE(s[key].is_boolean()) << key;
    EXPECT_TRUE(s["childStages"].is_array());
    EXPECT_TRUE(s["achievementsUnlocked"].is_array());
    EXPECT_GE(s["savesWritten"].get<int>(), 1) << "the quit notification saves";
    EXPECT_GT(s["memory"]["peakKiB"].get<std::int64_t>(), 0);
    EXPECT_TRUE(s["memory"]["byDay"].is_array());
    EXPECT_TRUE(s["memory"]["byDay"].empty()) << "no simulated day has ended in two minutes";
}

}  // namespace
