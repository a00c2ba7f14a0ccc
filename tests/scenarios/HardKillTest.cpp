// The real game binary killed with SIGKILL at many moments, over the same data folder: its
// saves are always a complete pair, the previous one or the new one, and the game starts
// again from them.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/core/save/SavePaths.h"
#include "tests/scenarios/ChildProcess.h"
#include "tests/scenarios/GameRun.h"

namespace scenario_test {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<char>;

std::optional<Bytes> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

class HardKillTest : public ::testing::Test {
protected:
    ChildProcess Launch(double gameSeconds) {
        std::ofstream(log, std::ios::trunc).close();
        return ChildProcess({HT_HOLLOWTAIL_BIN, "--headless", "--data-dir", data.path(), "--scene", "Main", "--seconds",
                             std::to_string(gameSeconds)},
                            log);
    }
    // Steps in 0.2 ms until `done` holds, the process ends or `limit` passes.
    template <class F>
    bool PollUntil(ChildProcess& game, F done, std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end && game.Running()) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return done();
    }
    std::string DataFile() const { return SavePaths::Data(data.path()); }
    std::string DataTemp() const { return SavePaths::Temporary(SavePaths::Data(data.path())); }
    std::string ManagersTemp() const { return SavePaths::Temporary(SavePaths::Managers(data.path())); }

    // After a kill: the game's loader finds a complete save (finishing or discarding an
    // interrupted one), it is the previous save or a new complete one, and the save tool
    // then reports the folder sound.
    void ExpectSoundSave(const char* moment, const std::optional<Bytes>& previous) {
        SCOPED_TRACE(moment);
        const PlayerLoadResult player = PlayerSaveFiles().Load(data.path(), true);
        if (previous) {
            ASSERT_EQ(player.outcome, PlayerLoadOutcome::Loaded) << player.detail;
        } else {
            ASSERT_TRUE(player.outcome == PlayerLoadOutcome::Loaded || player.outcome == PlayerLoadOutcome::NoSave)
                << player.detail;
        }
        const std::optional<Bytes> now = ReadFile(DataFile());
        if (previous && now != previous) {
            ASSERT_TRUE(now);
            EXPECT_EQ(player.record->maxGoldCorns, 30) << "a new save, decoded in full";
        }
        const ManagersLoadResult managers = ManagersSaveFile().Load(data.path());
        EXPECT_NE(managers.outcome, ManagersLoadOutcome::Unreadable) << managers.error;
        EXPECT_FALSE(Exists(DataTemp())) << "the loader left an interrupted save behind";
        if (Exists(DataFile())) {
            const std::string report = log + ".verify";
            const std::string command =
                std::string(HT_SAVE_TOOL_BIN) + " verify '" + data.path() + "' > '" + report + "' 2>&1";
            const int rc = std::system(command.c_str());
            const std::optional<Bytes> text = ReadFile(report);
            EXPECT_EQ(rc, 0) << (text ? std::string(text->begin(), text->end()) : "");
        }
    }

    DataFolder data;
    std::string log = data.path() + "-game.log";
};

TEST_F(HardKillTest, SaveFilesSurviveAKillAtAnyMomentAndTheGameStartsAgain) {
    // A whole short run first: it saves on entering the forest and on quitting.
    const auto started = Clock::now();
    {
        ChildProcess game = Launch(1);
        ASSERT_TRUE(game.started());
        ASSERT_EQ(game.Wait(), 0);
    }
    const auto fullRun = Clock::now() - started;
    ExpectSoundSave("after a whole run", std::nullopt);
    ASSERT_TRUE(Exists(DataFile()));

    // Killed inside the quit's saves: at the first sign of each file's new version being
    // written. A save on a fast disk can finish between two looks, so a few runs are tried
    // for each file; whatever the kill hit, the save is sound.
    int caughtInSave = 0;
    for (const std::string& temp : {DataTemp(), ManagersTemp()}) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const std::optional<Bytes> previous = ReadFile(DataFile());
            ChildProcess game = Launch(0.5);
            const bool caught = PollUntil(game, [&] { return Exists(temp); });
            game.Kill();
            ExpectSoundSave(("killed while writing " + temp).c_str(), previous);
            if (caught) {
                ++caughtInSave;
                break;
            }
        }
    }
    RecordProperty("killsInsideASave", caughtInSave);

    // Killed during play, with the saves of the earlier runs on the disk.
    {
        const std::optional<Bytes> previous = ReadFile(DataFile());
        ChildProcess game = Launch(1e6);
        EXPECT_TRUE(PollUntil(game, [&] {
            const std::optional<Bytes> out = ReadFile(log);
            return out && std::string(out->begin(), out->end()).find(" level loaded") != std::string::npos;
        })) << "the forest never loaded";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(game.Running()) << "a long run ended early";
        game.Kill();
        ExpectSoundSave("killed during play", previous);
        EXPECT_EQ(ReadFile(DataFile()), previous) << "nothing is saved during play but at a season change";
    }

    // Killed at moments spread over a whole run, from boot to the quit.
    for (const double share : {0.05, 0.3, 0.55, 0.7, 0.8, 0.9, 0.95, 1.0}) {
        const std::optional<Bytes> previous = ReadFile(DataFile());
        ChildProcess game = Launch(1);
        std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(fullRun * share));
        game.Kill();
        ExpectSoundSave(("killed at " + std::to_string(share) + " of a run").c_str(), previous);
    }

    // And the game starts and runs to its end from what the kills left.
    ChildProcess game = Launch(1);
    EXPECT_EQ(game.Wait(), 0);
    const std::optional<Bytes> out = ReadFile(log);
    ASSERT_TRUE(out);
    EXPECT_NE(std::string(out->begin(), out->end()).find("Check sum OKAY"), std::string::npos)
        << "the last run did not start from the save";
    ExpectSoundSave("after the last run", ReadFile(DataFile()));
}

}  // namespace
}  // namespace scenario_test
