/*
 * Checks helpers of a game run one at a time: the simulated clock, the digest, the progress line,
 * the run summary, the counting of saves and the capture of a data folder. Nothing is really
 * played: the tests step a world by known times, raise events by hand or write small files to a
 * temporary folder, then compare the result with fixed values. They share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "apps/hollowtail/ProgressLine.h"
#include "engine/core/World.h"
#include "engine/io/DurableFiles.h"
#include "engine/io/Sha256.h"
#include "game/autoplay/CountingSaveFileSystem.h"
#include "game/autoplay/RunSummary.h"
#include "game/services/LocalGamesService.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SavePaths.h"
#include "game/quests/QuestSpawner.h"
#include "platform/headless/DataFolderState.h"
#include "game/quests/QuestNews.h"
#include "game/services/AchievementNews.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::RecordedFile;

TEST(SimulatedClockTest, DatesFollowTheGameTimeFromTheStart) {
    test::TestWorld game;
    game->clock().Simulate(86400 * 365, game->time());  // 1971-01-01 00:00:00
    EXPECT_EQ(game->clock().UnixSeconds(), 86400 * 365);
    // 150 frames at 1/60 s make 2.5 s and the clock reports whole seconds, hence 2. An hour later
    // the game time is 3602.5 s, which reads as 01:00:02.
    game.Step(150, 1.0 / 60.0);  // 2.5 s
    EXPECT_EQ(game->clock().UnixSeconds(), 86400 * 365 + 2);
    game.StepSeconds(3600);
    EXPECT_EQ(game->clock().Now(), (engine::DateTime{1971, 1, 1, 1, 0, 2}));
    game->clock().SetFixed(5);
    game.Step(600);
    EXPECT_EQ(game->clock().UnixSeconds(), 5) << "fixing the clock ends the simulation";
}

TEST(Sha256Test, KnownDigestsPieceByPieceAndWhole) {
    EXPECT_EQ(engine::Sha256::Hex(engine::Sha256::Of({})),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // A digest depends only on the bytes in order, so a then bc, and the file holding abc, must
    // give the same value.
    engine::Sha256 hash;
    hash.Add("a");
    hash.Add("bc");
    EXPECT_EQ(engine::Sha256::Hex(hash.Finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    test::TempDir dir;
    const std::string path = dir.path() + "/abc";
    engine::DurableFiles::Durable().Replace(path, std::string_view("abc"));
    EXPECT_EQ(engine::Sha256::Hex(engine::Sha256::OfFile(path)),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(ProgressLineTest, SimulatedTimeIsDaysOfOneGameHour) {
    struct Case {
        double seconds;
        const char* text;
    };
    // A day lasts 3600 s, so an hour is 150 s and a minute 2.5 s: 3599 / 2.5 is 1439.6 minutes,
    // cut to 23:59. 449.99999999 must still read 03:00, so a tiny rounding error may not cost a
    // whole minute. Days count from 1.
    const Case cases[] = {{0, "day 1 00:00"},
                          {150, "day 1 01:00"},
                          {1800, "day 1 12:00"},
                          {3599, "day 1 23:59"},
                          {449.99999999, "day 1 03:00"},
                          {3600, "day 2 00:00"},
                          {3 * 3600 + 75, "day 4 00:30"}};
    for (const Case& c : cases) EXPECT_EQ(ProgressLine::SimulatedTime(c.seconds), c.text) << c.seconds;
}

TEST(ProgressLineTest, OffATerminalItWritesOneLinePerSimulatedHour) {
    std::FILE* out = std::tmpfile();
    ProgressLine progress(out, false);
    // 36000 frames reach 600 s, and a line comes at 150, 300, 450 and 600. The midnight hour at
    // the start gets none, which is why the first line says 01:00.
    for (int frame = 1; frame <= 60 * 600; ++frame) progress.Frame(frame / 60.0, 3, "FindHome", "to the hollow");
    progress.Finish();
    std::rewind(out);
    std::vector<std::string> lines;
    char line[512];
    while (std::fgets(line, sizeof line, out)) lines.emplace_back(line);
    std::fclose(out);
    ASSERT_EQ(lines.size(), 4u) << "600 s of game time are four simulated hours";
    EXPECT_EQ(lines[0], "day 1 01:00  level 3  quest FindHome  to the hollow\n");
    EXPECT_EQ(lines[3].substr(0, 11), "day 1 04:00");
}

TEST(RunSummaryTest, CountsKillsStoredFoodAndRewardedQuestsFromTheBoardsEvents) {
    test::TestWorld game;
    RunSummary summary(game.world());
    QuestNews::Of(game.world()).QuestEventSent.Raise(QuestEvent::AI_KILLED, 3, 0);
    QuestNews::Of(game.world()).QuestEventSent.Raise(QuestEvent::AI_KILLED, 3, 0);
    QuestNews::Of(game.world()).QuestEventSent.Raise(QuestEvent::AI_KILLED, 0, 0);
    // For a drop the second value is the item and the third the amount. Only food brought into the
    // house counts, 15 + 5 = 20: the branch's 40 and the 10 eaten are left out.
    QuestNews::Of(game.world()).QuestEventSent.Raise(QuestEvent::DROP_IN_HOUSE, 2, 15);   // an acorn
    QuestNews::Of(game.world()).QuestEventSent.Raise(QuestEvent::DROP_IN_HOUSE, 0, 5);    // a berry
    QuestNews::Of(game.world()).QuestEventSent.Raise(QuestEvent::DROP_IN_HOUSE, 11, 40);  // a branch, not food
    QuestNews::Of(game.world()).QuestEventSent.Raise(QuestEvent::FOOD_EATED, 2, 10);
    QuestNews::Of(game.world()).QuestRewarded.Raise(4, 20);
    QuestNews::Of(game.world()).QuestRewarded.Raise(4, 20);
    QuestNews::Of(game.world()).QuestRewarded.Raise(7, 20);
    EXPECT_EQ(summary.kills(), (std::map<std::string, int>{{"wolf", 2}, {"mouse", 1}}));
    EXPECT_EQ(summary.foodStored(), 20);
    EXPECT_EQ(summary.questsCompleted(), (std::map<std::string, int>{{"quest 4", 2}, {"quest 7", 1}}));
    EXPECT_EQ(summary.questsCompletedTotal(), 3);
    const nlohmann::json json = summary.ToJson({});
    EXPECT_EQ(json["kills"]["wolf"], 2);
    EXPECT_EQ(json["questsCompletedTotal"], 3);
}

TEST(RunSummaryTest, ListsEachAchievementUnlockedOnceInOrder) {
    test::TestWorld game;
    RunSummary summary(game.world());
    AchievementDefinition cyborg, family;
    cyborg.id = "achievement_cyborg";
    family.id = "achievement_family";
    // Family comes first and again last. The expected list keeps the order of first unlocking,
    // which a list sorted by name would get wrong, and holds the repeat once.
    AchievementNews::Of(game.world()).AchievementUnlocked.Raise(family);
    AchievementNews::Of(game.world()).AchievementUnlocked.Raise(cyborg);
    AchievementNews::Of(game.world()).AchievementUnlocked.Raise(family);
    EXPECT_EQ(summary.AchievementsUnlocked(), (std::vector<std::string>{"achievement_family", "achievement_cyborg"}));
    EXPECT_EQ(summary.ToJson({})["achievementsUnlocked"].size(), 2u);
}

TEST(RunSummaryTest, StopsListeningWhenItGoes) {
    test::TestWorld game;
    // The world's own parts may already listen to this event, so only the return to the earlier
    // count is checked. The other two events have no other listeners in this world, so they must
    // be at zero.
    const std::size_t before = QuestNews::Of(game.world()).QuestEventSent.listenerCount();
    { RunSummary summary(game.world()); }
    EXPECT_EQ(QuestNews::Of(game.world()).QuestEventSent.listenerCount(), before);
    EXPECT_EQ(QuestNews::Of(game.world()).QuestRewarded.listenerCount(), 0u);
    EXPECT_EQ(AchievementNews::Of(game.world()).AchievementUnlocked.listenerCount(), 0u);
}

TEST(CountingSaveFileSystemTest, CountsOnlyTemporaryFilesRenamedOverWatchedSaves) {
    test::TempDir dir;
    const std::string folder = dir.path() + "/files";
    CountingSaveFileSystem counting(PosixSaveFileSystem::Durable());
    counting.Watch(SavePaths::Data(folder));
    const std::vector<std::uint8_t> bytes{1, 2};
    counting.WriteFile(SavePaths::Temporary(SavePaths::Data(folder)), bytes);
    // A save counts when its temporary file is renamed over a watched path, so the write before it
    // adds nothing. Below, the check file's path is not watched, and the set-aside rename has the
    // watched path as its source, not its target.
    counting.Rename(SavePaths::Temporary(SavePaths::Data(folder)), SavePaths::Data(folder));
    counting.WriteFile(SavePaths::Temporary(SavePaths::Check(folder)), bytes);
    counting.Rename(SavePaths::Temporary(SavePaths::Check(folder)), SavePaths::Check(folder));  // not watched
    counting.Rename(SavePaths::Data(folder), SavePaths::Data(folder) + ".aside");               // set aside
    EXPECT_EQ(counting.savesWritten(), 1);
    EXPECT_TRUE(fs::exists(SavePaths::Data(folder) + ".aside")) << "the operations reach the disk";
}

TEST(DataFolderStateTest, CapturesInsideAndBesideAndRestoresTheSameFiles) {
    test::TempDir dir;
    const std::string folder = dir.path() + "/files";
    fs::create_directories(folder + "/sub");
    const engine::DurableFiles& disk = engine::DurableFiles::Durable();
    disk.Replace(folder + "/prefs.json", std::string_view("{}"));
    disk.Replace(folder + "/sub/achievements.txt", std::string_view("x"));
    // No slash here: data.dat is appended to the folder's own name, giving filesdata.dat next to
    // the folder. Capture takes only the names given to the state from there, so unrelated.txt is
    // left out and the absent check.dat is simply skipped.
    disk.Replace(folder + "data.dat", std::string_view("save"));
    disk.Replace(folder + "unrelated.txt", std::string_view("not ours"));
    const platform::DataFolderState state({"data.dat", "check.dat"});
    const std::vector<RecordedFile> files = state.Capture(folder);
    std::vector<std::pair<int, std::string>> names;
    for (const RecordedFile& f : files) names.emplace_back(static_cast<int>(f.place), f.name);
    EXPECT_EQ(names, (std::vector<std::pair<int, std::string>>{
                         {0, "prefs.json"}, {0, "sub/achievements.txt"}, {1, "data.dat"}}));

    EXPECT_FALSE(state.IsFresh(folder));
    const std::string copy = dir.path() + "/copy/files";
    EXPECT_TRUE(state.IsFresh(copy));
    state.Restore(copy, files);
    EXPECT_EQ(state.Capture(copy), files);
    EXPECT_THROW(state.Restore(copy, files), engine::RecordingError) << "not fresh any more";
}

TEST(DataFolderStateTest, AFolderWithSavesBesideItIsNotFresh) {
    test::TempDir dir;
    const std::string folder = dir.path() + "/files";
    // The folder itself does not exist; one save next to it is enough.
    engine::DurableFiles::Durable().Replace(folder + "check.dat", std::string_view("c"));
    EXPECT_FALSE(platform::DataFolderState({"data.dat", "check.dat"}).IsFresh(folder));
}

}  // namespace
