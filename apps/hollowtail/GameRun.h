#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/hollowtail/RunOptions.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputReplay.h"

class RunSummary;

namespace platform {
class TemporaryDataFolder;
}

// One headless run of the game, or the replay of a recording, with the progress line, the
// summary and the recording around it. Messages go to `messages` (stderr), the summary to
// `report` (stdout).
class GameRun {
public:
    // Exit codes besides 0 (success) and 1 (an error while running).
    static constexpr int kBadRecording = 2;
    static constexpr int kOtherBuild = 5;
    static constexpr int kDigestMismatch = 6;

    explicit GameRun(RunOptions options, std::FILE* messages = stderr, std::FILE* report = stdout);
    ~GameRun();

    // Plays options.replay if given, otherwise runs headless; returns the exit code.
    int Run();

    // What the last run found out.
    const std::string& endDigest() const { return endDigest_; }
    const std::string& recordedDigest() const { return recordedDigest_; }
    const std::string& dataFolder() const { return dataFolder_; }
    std::int64_t frames() const { return frames_; }
    // The last error or refusal, as printed.
    const std::string& error() const { return error_; }

    // The names beside the data folder that belong to a run's start state.
    static std::vector<std::string> BesideNames();
    // Checks a recording's build against this one; false (with the message) when it differs
    // and options allow no other build.
    bool AcceptBuild(const engine::InputRecording& recording, std::string& message) const;

    // The pieces a windowed run uses around the desktop's own frame loop.
    // Before the game starts: the simulated clock, the start state and the recorder.
    void BeginRecording(engine::World& world);
    // After the quit notification: the end digest and the recording written.
    void FinishRecording(engine::World& world);
    // Loads and checks options.replay and restores its start state; 0 or the exit code.
    // Then the world to replay in is made with ReplayWorldOptions and set up by
    // BeginReplay, which installs the replay as the input source.
    int PrepareReplay();
    engine::WorldOptions ReplayWorldOptions() const;
    engine::InputReplay& BeginReplay(engine::World& world);
    std::int64_t replayFrames() const { return replayFrames_; }
    std::string ReplayWorldScene() const { return recording_.Field("scene"); }
    // After the replay's quit notification (with the world gone): the digests compared and
    // printed, a temporary data folder removed; the exit code. A temporary data folder also
    // goes with this object, whichever way the replay ends.
    int FinishReplay();

private:
    int RunHeadless();
    int Replay();
    int Fail(int code, const std::string& message);
    void WriteSummary(const RunSummary& summary, const engine::World& world, double realSeconds);

    RunOptions options_;
    std::FILE* messages_;
    std::FILE* report_;
    std::string endDigest_;
    std::string recordedDigest_;
    std::string dataFolder_;
    std::string error_;
    std::int64_t frames_ = 0;
    std::int64_t peakKiB_ = 0;
    std::int64_t clockStart_ = 0;
    engine::InputRecording recording_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    // The replay's settings, from its recording.
    std::uint32_t replaySeed_ = 0;
    double replayFrameTime_ = 0;
    std::int64_t replayFrames_ = 0;
    std::int64_t replayClockStart_ = 0;
    int replayLanguage_ = 0, replayWidth_ = 0, replayHeight_ = 0;
    std::unique_ptr<platform::TemporaryDataFolder> temporaryFolder_;
    std::vector<std::pair<int, std::int64_t>> memoryByDay_;
};
