#pragma once

#include <chrono>
#include <cstdio>
#include <string>

// The run's progress on stderr: on a terminal one line rewritten in place a few times a
// second, otherwise one line per simulated hour (a simulated day is one hour of game time,
// so a simulated hour is 150 s of it).
class ProgressLine {
public:
    static constexpr double kDaySeconds = 3600.0;
    static constexpr double kHourSeconds = kDaySeconds / 24.0;

    ProgressLine(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
    // Whether `out` is a terminal.
    static bool IsTerminal(std::FILE* out);

    // After a frame; prints when it is time to.
    void Frame(double gameSeconds, int level, const std::string& quest, const std::string& activity);
    // Ends the rewritten line.
    void Finish();
    // Blanks the rewritten line so that another message can be written in its place; the
    // next frame draws it again.
    void Clear();

    // "day 2 05:30" for a game time (a simulated day of kDaySeconds).
    static std::string SimulatedTime(double gameSeconds);
    static std::string Line(double gameSeconds, int level, const std::string& quest, const std::string& activity);

private:
    std::FILE* out_;
    bool terminal_;
    bool drawn_ = false;
    bool cleared_ = false;
    double nextHour_ = kHourSeconds;
    std::int64_t calls_ = 0;
    std::chrono::steady_clock::time_point lastDraw_{};
};
