/*
 * Plays one run of the game without a window, or replays a recording, and offers the recording and
 * replay steps singly to a caller that has its own frame loop. A headless run sets up clock and
 * recorder before the game starts, then takes a digest of the data folder and writes the recording
 * after the last frame. A replay checks the recording and restores its files first, builds the
 * world from the recorded settings, and compares digests once that world is gone. The steps hand
 * results on through members such as dataFolder_ and recording_, so PrepareReplay must precede
 * BeginReplay, and BeginRecording must precede FinishRecording.
 */
#include "apps/hollowtail/GameRun.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "apps/hollowtail/BuildIdentity.h"
#include "apps/hollowtail/ProgressLine.h"
#include "engine/app/Application.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/render/Screen.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/RunDigest.h"
#include "game/autoplay/RunSummary.h"
#include "game/wiring/GameComponents.h"
#include "game/core/save/SavePaths.h"
#include "platform/headless/DataFolderState.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ResidentMemory.h"
#include "platform/headless/TemporaryDataFolder.h"

namespace {

std::int64_t WallClockUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Reads all of `text` as a T, or returns false. `out` may already have been written when the
// result is false, so callers must use it only after true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        if constexpr (std::is_floating_point_v<T>) {
            out = static_cast<T>(std::stod(text, &used));
        } else if constexpr (std::is_unsigned_v<T>) {
            // stoull accepts a minus sign and wraps, so "-18446744073709551615" would come out as
            // 1 and pass the range check below.
            if (text.front() == '-') return false;
            const unsigned long long v = std::stoull(text, &used);
            // For a 32-bit T, "4294967296" is refused here; the cast alone would turn it into 0.
            if (v > std::numeric_limits<T>::max()) return false;
            out = static_cast<T>(v);
        } else {
            const long long v = std::stoll(text, &used);
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
            out = static_cast<T>(v);
        }
    } catch (const std::exception&) {
        // The standard parsers throw both when there is no number and when it does not fit their
        // own type.
        return false;
    }
    // Trailing characters make the text invalid: for "12x", `used` is 2 but the size is 3.
    return used == text.size();
}

// What every run does after a frame: the summary, the progress line, memory once a day.
struct FrameWatch {
    engine::World& world;
    RunSummary& summary;
    // Null when the run reports nothing; the summary is still kept up to date.
    ProgressLine* progress = nullptr;
    // Borrowed: the input system owns the autoplayer. Null when something else, or nothing, plays.
    const Autoplayer* autoplayer = nullptr;
    // Simulated days completed so far.
    int day = 0;
    // Must be set before the first day ends, because AfterFrame uses it without a check.
    std::vector<std::pair<int, std::int64_t>>* memoryByDay = nullptr;

    void AfterFrame() {
        summary.Observe();
        const double gameSeconds = world.time().realTime();
        // A loop, because one long frame can end several days: a jump from 0 to 7200 s ends days 1
        // and 2. The small tolerance lets a total that rounding left just under 3600 s still end
        // the day.
        while (gameSeconds + 1e-9 >= (day + 1) * ProgressLine::kDaySeconds) {
            ++day;
            summary.EndOfDay(day);
            memoryByDay->emplace_back(day, platform::ResidentMemory::CurrentKiB());
        }
        if (progress) {
            progress->Frame(gameSeconds, summary.level(), summary.CurrentQuest(),
                            autoplayer ? autoplayer->Activity() : std::string("no autoplayer"));
        }
    }
};

}  // namespace

// BeginRecording captures and PrepareReplay restores with this same list; a name used by only one
// of them would give the replay a different start state.
std::vector<std::string> GameRun::BesideNames() {
    return {std::string(SavePaths::kDataFile), std::string(SavePaths::kCheckFile),
            std::string(SavePaths::kManagersFile)};
}

int GameRun::Run() {
    // From the very start: a signal during start-up is seen after the first frame, and a
    // system call it interrupts returns.
    engine::StopSignals stopSignals;
    // PrepareReplay catches its own recording errors to name the file; one that escapes from
    // elsewhere in the run becomes an exit code here.
    try {
        return options_.replay.empty() ? RunHeadless() : Replay();
    } catch (const engine::RecordingError& e) {
        return Fail(kBadRecording, e.what());
    }
}

// Keeps the message for error(), prints it and hands `code` back, so that a caller can fail in a
// single return statement.
int GameRun::Fail(int code, const std::string& message) {
    error_ = message;
    std::fprintf(messages_, "hollowtail: %s\n", message.c_str());
    return code;
}

// Has three outcomes: true with an empty message for the same build, true with a warning when
// another build is allowed, and false with the reason. PrepareReplay prints the warning if the
// message is not empty.
bool GameRun::AcceptBuild(const engine::InputRecording& recording, std::string& message) const {
    const std::string recorded = recording.Field("build");
    const std::string& running = BuildIdentity::Current();
    message.clear();
    if (recorded == running) return true;
    message = "recorded by build " + BuildIdentity::Short(recorded.empty() ? "(none)" : recorded) + ", this is build " +
              BuildIdentity::Short(running);
    if (options_.replayAnyBuild) {
        message += "; replaying anyway (--replay-any-build), the end may differ";
        return true;
    }
    message += "; the replay would diverge (--replay-any-build plays it anyway)";
    return false;
}

// Gathers the figures that RunSummary does not hold itself, then renders the same Run as text and,
// if a path was given, as JSON. frames_, peakKiB_ and memoryByDay_ must be filled in before the
// call.
void GameRun::WriteSummary(const RunSummary& summary, const engine::World& world, double realSeconds) {
    RunSummary::Run run;
    run.build = BuildIdentity::Current();
    run.seed = world.options().seed;
    run.frames = frames_;
    run.simulatedSeconds = world.time().realTime();
    run.days = run.simulatedSeconds / ProgressLine::kDaySeconds;
    run.realSeconds = realSeconds;
    run.peakKiB = peakKiB_;
    for (const auto& [day, kib] : memoryByDay_) run.memoryByDay.push_back({day, kib});
    std::fprintf(report_, "%s", summary.ToText(run).c_str());
    std::fflush(report_);
    if (!options_.summaryJson.empty()) {
        std::ofstream out(options_.summaryJson, std::ios::trunc);
        out << summary.ToJson(run).dump(2) << "\n";
        // A stream that could not be opened also fails its writes, so this check covers that case.
        // It only prints a message; the run's exit code stays 0.
        if (!out) std::fprintf(messages_, "hollowtail: cannot write the summary to %s\n", options_.summaryJson.c_str());
    }
}

GameRun::GameRun(RunOptions options, std::FILE* messages, std::FILE* report)
    : options_(std::move(options)), messages_(messages), report_(report) {}

// Defined here because the header only declares TemporaryDataFolder, and destroying its unique_ptr
// needs the complete type.
GameRun::~GameRun() = default;

void GameRun::BeginRecording(engine::World& world) {
    // Set even when nothing is recorded, because FinishRecording takes the digest of this folder
    // in either case.
    dataFolder_ = world.application().dataFolder();
    // The game reads dates for names and timers: in a recorded run they follow the game time.
    clockStart_ = options_.clockStart.value_or(WallClockUnixSeconds());
    world.clock().Simulate(clockStart_, world.time());
    if (options_.record.empty()) return;
    // Taken before the game starts, so these are the files as the game will find them and not as
    // it leaves them.
    recording_.files = platform::DataFolderState(BesideNames()).Capture(dataFolder_);
    recorder_ = std::make_unique<engine::InputRecorder>(world);
}

void GameRun::FinishRecording(engine::World& world) {
    // Without a recorder this digest is the whole result of the call.
    endDigest_ = RunDigest::Of(dataFolder_);
    if (!recorder_) return;
    recorder_->Detach();
    recording_.frames = recorder_->TakeFrames();
    recorder_.reset();
    const engine::Screen& screen = world.GetSystem<engine::Screen>();
    char frameTime[64];  // exact, so that the replay steps the same
    // 17 significant digits bring a double back bit for bit; 1/60 becomes 0.016666666666666666.
    // The first recorded frame's length is preferred, since a windowed run need not step by
    // options_.frameTime.
    std::snprintf(frameTime, sizeof frameTime, "%.17g",
                  recording_.frames.empty() ? options_.frameTime : recording_.frames.front().frameSeconds);
    // PrepareReplay refuses a recording whose seed, frameTime, frames, clockStart, language,
    // screen size or endDigest is missing or invalid, so names and formats must stay in step with
    // it. The frame count comes from the world because frames_ is set only by the headless loops.
    recording_.fields = {
        {"build", BuildIdentity::Current()},
        {"version", engine::Application::version()},
        {"seed", std::to_string(world.options().seed)},
        {"frameTime", frameTime},
        {"scene", options_.scene},
        {"clockStart", std::to_string(clockStart_)},
        {"language", std::to_string(static_cast<int>(world.application().deviceLanguage()))},
        {"screenWidth", std::to_string(screen.width())},
        {"screenHeight", std::to_string(screen.height())},
        {"frames", std::to_string(world.time().frameCount())},
        {"source", options_.inputSource ? "test"
                   : options_.autoplay  ? "autoplayer"
                                        : "player"},
        {"window", options_.headless ? "0" : "1"},
        {"endDigest", endDigest_},
    };
    recording_.Save(options_.record);
    std::fprintf(messages_, "Recorded %lld frames to %s (end digest %s)\n",
                 static_cast<long long>(world.time().frameCount()), options_.record.c_str(), endDigest_.c_str());
}

// The clock, recorder and input source are in place before StartGame, so that the first frame
// already runs with them.
int GameRun::RunHeadless() {
    engine::World world(engine::WorldOptions{options_.seed, options_.contentDir, options_.dataDir});
    world.application().SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
    BeginRecording(world);
    const Autoplayer* autoplayer = nullptr;
    auto& input = world.GetSystem<engine::Input>();
    // A supplied source takes precedence over the autoplayer; with neither, the input is left as
    // the world made it.
    if (options_.inputSource) {
        input.SetSource(options_.inputSource(world));
    } else if (options_.autoplay) {
        auto player = std::make_unique<Autoplayer>(world);
        // Ownership moves to the input system on the next line; this pointer is kept only to ask
        // for the activity text.
        autoplayer = player.get();
        input.SetSource(std::move(player));
    }
    RunSummary summary(world);
    StartGame(world, options_.scene);

    platform::HeadlessLimits limits{options_.frames, options_.seconds, options_.frameTime};
    // Days replace a limit in seconds: 2 days become 7200 s of game time.
    if (options_.days) limits.seconds = *options_.days * ProgressLine::kDaySeconds;
    // With no limit given, the run would have no end of its own, so it gets 10 s.
    if (!limits.frames && !limits.seconds) limits.seconds = 10.0;
    const bool reportRun = options_.autoplay || options_.days || !options_.summaryJson.empty();
    ProgressLine progress(messages_, ProgressLine::IsTerminal(messages_));
    FrameWatch watch{world, summary, reportRun ? &progress : nullptr, autoplayer, 0, &memoryByDay_};
    platform::HeadlessHooks hooks;
    hooks.afterFrame = [&watch, &world](std::int64_t) {
        watch.AfterFrame();
        // A signal becomes an ordinary quit, so the digest, recording and summary below are still
        // produced.
        if (engine::StopSignals::requested()) world.application().Quit();
    };
    // Log lines go where the rewritten progress line is; they take its place until it is
    // drawn again.
    std::optional<engine::Debug::Sink> previousSink;
    if (reportRun && ProgressLine::IsTerminal(messages_)) {
        // The old sink is known only once SetSink returns, after the lambda has been built. The
        // shared slot lets the lambda reach it.
        auto previous = std::make_shared<engine::Debug::Sink>();
        *previous = engine::Debug::SetSink([&progress, previous](const engine::LogLine& line) {
            progress.Clear();
            if (*previous) (*previous)(line);
        });
        // Having a value means "put this back", even if the previous sink itself was empty.
        previousSink = *previous;
    }

    const auto began = std::chrono::steady_clock::now();
    frames_ = platform::HeadlessRunner(world).Run(limits, hooks);
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Picks up what changed after the last frame's hook.
    summary.Observe();
    progress.Finish();
    // The replacement sink refers to the local `progress`, so the previous one has to be back
    // before this function returns.
    if (previousSink) engine::Debug::SetSink(*previousSink);
    peakKiB_ = platform::ResidentMemory::PeakKiB();
    engine::Debug::Log("Ran " + std::to_string(frames_) + " frames, " + std::to_string(world.time().realTime()) +
                       " s of game time");
    FinishRecording(world);
    if (reportRun) WriteSummary(summary, world, realSeconds);
    return 0;
}

// Checks the recording's build and settings, and then the target folder, before it restores any
// file.
int GameRun::PrepareReplay() {
    try {
        recording_ = engine::InputRecording::Load(options_.replay);
    } catch (const engine::RecordingError& e) {
        return Fail(kBadRecording, "cannot replay " + options_.replay + ": " + e.what());
    }
    std::string buildMessage;
    if (!AcceptBuild(recording_, buildMessage)) return Fail(kOtherBuild, buildMessage);
    if (!buildMessage.empty()) std::fprintf(messages_, "hollowtail: %s\n", buildMessage.c_str());

    const engine::InputRecording& r = recording_;
    // The frame time test is written as a negation so that "nan", which stod accepts, is refused
    // too: comparisons with it are false. The language limit keeps the later cast to
    // DeviceLanguage within the range up to Belarusian.
    if (!ParseNumber(r.Field("seed"), replaySeed_) || !ParseNumber(r.Field("frameTime"), replayFrameTime_) ||
        !(replayFrameTime_ > 0 && replayFrameTime_ <= 10) || !ParseNumber(r.Field("frames"), replayFrames_) ||
        replayFrames_ <= 0 || !ParseNumber(r.Field("clockStart"), replayClockStart_) ||
        !ParseNumber(r.Field("language"), replayLanguage_) || replayLanguage_ < 0 ||
        replayLanguage_ > static_cast<int>(engine::DeviceLanguage::Belarusian) ||
        !ParseNumber(r.Field("screenWidth"), replayWidth_) || !ParseNumber(r.Field("screenHeight"), replayHeight_) ||
        replayWidth_ <= 0 || replayHeight_ <= 0 || replayWidth_ > 65536 || replayHeight_ > 65536 ||
        r.Field("endDigest").empty()) {
        return Fail(kBadRecording, "cannot replay " + options_.replay + ": its run settings are missing or invalid");
    }
    recordedDigest_ = r.Field("endDigest");

    const platform::DataFolderState state(BesideNames());
    // Must come before Restore, which writes into this folder.
    if (!options_.dataDir.empty() && !state.IsFresh(options_.dataDir)) {
        return Fail(kBadRecording, "the data folder " + options_.dataDir +
                                       " is not empty: a replay starts from the recorded saves and never "
                                       "overwrites a player's (name an empty or absent folder, or none)");
    }
    try {
        if (options_.dataDir.empty()) temporaryFolder_ = std::make_unique<platform::TemporaryDataFolder>();
        // From here on dataFolder_ is the folder that ReplayWorldOptions gives the world and
        // FinishReplay takes the digest of.
        dataFolder_ = temporaryFolder_ ? temporaryFolder_->path() : options_.dataDir;
        state.Restore(dataFolder_, recording_.files);
    } catch (const engine::RecordingError& e) {
        temporaryFolder_.reset();
        return Fail(kBadRecording, "cannot replay " + options_.replay + ": " + e.what());
    }
    return 0;
}

engine::WorldOptions GameRun::ReplayWorldOptions() const {
    return engine::WorldOptions{replaySeed_, options_.contentDir, dataFolder_};
}

// Call once per PrepareReplay, because the recorded frames are moved out of recording_. Its fields
// remain, so ReplayWorldScene still works afterwards. The returned source belongs to the world's
// input system.
engine::InputReplay& GameRun::BeginReplay(engine::World& world) {
    world.application().SetDeviceLanguage(static_cast<engine::DeviceLanguage>(replayLanguage_));
    world.clock().Simulate(replayClockStart_, world.time());
    auto replay = std::make_unique<engine::InputReplay>(std::move(recording_.frames), replayFrameTime_, replayWidth_,
                                                        replayHeight_);
    engine::InputReplay& source = *replay;
    engine::Application* application = &world.application();
    // Passes recorded pauses on to the application as notifications.
    source.SetPauseHandler([application](bool paused) { application->NotifyPause(paused); });
    world.GetSystem<engine::Input>().SetSource(std::move(replay));
    return source;
}

int GameRun::Replay() {
    if (const int code = PrepareReplay()) return code;
    {
        // The inner block destroys the world before FinishReplay removes a temporary data folder
        // the world was using.
        engine::World world(ReplayWorldOptions());
        world.application().SetUrlOpener(std::make_unique<engine::RecordingUrlOpener>());
        engine::InputReplay* source = &BeginReplay(world);
        StartGame(world, ReplayWorldScene());
        // Only the recorded frame count ends the replay; there is no limit in seconds.
        platform::HeadlessLimits limits{replayFrames_, std::nullopt, replayFrameTime_};
        platform::HeadlessHooks hooks;
        hooks.frameSeconds = [source](std::int64_t frame) { return source->FrameSeconds(frame); };
        hooks.beforeFrame = [source, &world](std::int64_t frame) {
            // Set before the frame runs, so that the game sees the screen size recorded for that
            // frame.
            world.GetSystem<engine::Screen>().SetResolution(source->ScreenWidth(frame), source->ScreenHeight(frame));
        };
        hooks.afterFrame = [&world](std::int64_t) {
            if (engine::StopSignals::requested()) world.application().Quit();
        };
        frames_ = platform::HeadlessRunner(world).Run(limits, hooks);
    }
    return FinishReplay();
}

int GameRun::FinishReplay() {
    endDigest_ = RunDigest::Of(dataFolder_);
    const bool match = endDigest_ == recordedDigest_;
    std::fprintf(report_, "Replayed %s\nend digest      %s\nrecorded digest %s\n%s\n", options_.replay.c_str(),
                 endDigest_.c_str(), recordedDigest_.c_str(),
                 match ? "digest match" : "DIGEST MISMATCH: the replay reached another state");
    std::fflush(report_);
    int code = 0;
    if (!match) code = Fail(kDigestMismatch, "the replay's end digest differs from the recorded one");
    // Only after the digest above, which reads this folder.
    temporaryFolder_.reset();
    return code;
}
